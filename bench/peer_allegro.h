// Allegro 4 as a benchmark peer: the operations the comparison rows time,
// on an 8-bit 320 x 200 memory bitmap whose rows lie end to end, behind a
// small interface so that Allegro's names stay in one file.
#pragma once

#include <cstdint>

namespace peer_allegro {

// False when the program was built without Allegro 4.
bool available();
// The bitmap's 64,000 bytes, row after row.
std::uint8_t* pixels();

// A w x h source bitmap (colour 0 transparent for sprites) from bytes.
void set_source(const std::uint8_t* bytes, int w, int h);
void blit_source(int x, int y);
void draw_source_sprite(int x, int y);

void rectfill(int x0, int y0, int x1, int y1, int colour);
void rect(int x0, int y0, int x1, int y1, int colour);
void ellipsefill(int xc, int yc, int rx, int ry, int colour);
void floodfill(int x, int y, int colour);
void line(int x0, int y0, int x1, int y1, int colour);
// Drawing mode: false solid, true exclusive-or.
void set_xor(bool on);

// Loads a 256-colour PCX file into a new bitmap and frees it; with copy,
// its 64,000 pixels first go to the peer's bitmap. False on failure.
bool load_pcx(const char* file, bool copy);
// Saves the peer's bitmap with the palette (768 bytes of 6-bit components).
bool save_pcx(const char* file, const std::uint8_t* palette);

} // namespace peer_allegro
