// Kestrevance entry (placeholder until the game lands).
int main() { return 0; }
