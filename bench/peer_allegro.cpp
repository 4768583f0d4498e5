// Allegro 4 peer operations (see peer_allegro.h). Allegro's headers define
// names that clash easily (fixed, PI, screen, key, MIN/MAX...): they are
// included here only, with no magic main.
#include "peer_allegro.h"

#ifdef HAVE_ALLEGRO4
#include <cerrno>
#include <cstdlib>
#include <cstring>
#define ALLEGRO_NO_MAGIC_MAIN
#define ALLEGRO_NO_FIX_ALIASES
#define ALLEGRO_NO_COMPATIBILITY
#include <allegro.h>

namespace peer_allegro {
namespace {

// Installs Allegro once, with no system driver, and makes the shared 8-bit 320 x 200 bitmap on
// first call (the static's initializer runs once); every other operation goes through here, so
// Allegro is set up before any use, and a failed bitmap yields null, which available() reports.
BITMAP* target() {
    static BITMAP* bmp = [] {
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
        set_color_depth(8);
        set_color_conversion(COLORCONV_NONE);
        return create_bitmap_ex(8, 320, 200);
    }();
    return bmp;
}

// The source bitmap that set_source replaces; null until the first set_source, which blit_source
// and draw_source_sprite need to have run.
BITMAP* g_source = nullptr;

} // namespace

bool available() {
    return target() != nullptr;
}

std::uint8_t* pixels() {
    return target()->line[0];
}

void set_source(const std::uint8_t* bytes, int w, int h) {
    // Called first so that Allegro is installed before create_bitmap_ex.
    target();
    if (g_source) destroy_bitmap(g_source);
    g_source = create_bitmap_ex(8, w, h);
    // Copies row by row through the line pointers, taking w packed bytes per row from the input.
    for (int r = 0; r < h; ++r)
        std::memcpy(g_source->line[r], bytes + static_cast<std::size_t>(r) * w,
                    static_cast<std::size_t>(w));
}

void blit_source(int x, int y) {
    blit(g_source, target(), 0, 0, x, y, g_source->w, g_source->h);
}

void draw_source_sprite(int x, int y) {
    draw_sprite(target(), g_source, x, y);
}

void rectfill(int x0, int y0, int x1, int y1, int colour) {
    ::rectfill(target(), x0, y0, x1, y1, colour);
}

void rect(int x0, int y0, int x1, int y1, int colour) {
    ::rect(target(), x0, y0, x1, y1, colour);
}

void ellipsefill(int xc, int yc, int rx, int ry, int colour) {
    ::ellipsefill(target(), xc, yc, rx, ry, colour);
}

void floodfill(int x, int y, int colour) {
    ::floodfill(target(), x, y, colour);
}

void line(int x0, int y0, int x1, int y1, int colour) {
    ::line(target(), x0, y0, x1, y1, colour);
}

// Allegro's drawing mode is global, so it stays in force for every later line or fill until set
// again.
void set_xor(bool on) {
    drawing_mode(on ? DRAW_MODE_XOR : DRAW_MODE_SOLID, nullptr, 0, 0);
}

bool load_pcx(const char* file, bool copy) {
    target();
    PALETTE pal;
    BITMAP* b = ::load_pcx(file, pal);
    if (!b) return false;
    // Copies a fixed 320 x 200 area from the loaded picture into the shared bitmap.
    if (copy) blit(b, target(), 0, 0, 0, 0, 320, 200);
    destroy_bitmap(b);
    return true;
}

bool save_pcx(const char* file, const std::uint8_t* palette) {
    PALETTE pal;
    // Spreads the 768 packed bytes into 256 red, green and blue entries, unscaled.
    for (int i = 0; i < 256; ++i) {
        pal[i].r = palette[3 * i];
        pal[i].g = palette[3 * i + 1];
        pal[i].b = palette[3 * i + 2];
    }
    // Allegro's save_pcx returns 0 on success.
    return ::save_pcx(file, target(), pal) == 0;
}

} // namespace peer_allegro

#else // without Allegro 4: no peer

namespace peer_allegro {
// Without Allegro, available() is false and pixels() null, so callers check available() before
// touching pixels.
bool available() { return false; }
std::uint8_t* pixels() { return nullptr; }
void set_source(const std::uint8_t*, int, int) {}
void blit_source(int, int) {}
void draw_source_sprite(int, int) {}
void rectfill(int, int, int, int, int) {}
void rect(int, int, int, int, int) {}
void ellipsefill(int, int, int, int, int) {}
void floodfill(int, int, int) {}
void line(int, int, int, int, int) {}
void set_xor(bool) {}
bool load_pcx(const char*, bool) { return false; }
bool save_pcx(const char*, const std::uint8_t*) { return false; }
} // namespace peer_allegro

#endif
