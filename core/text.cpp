// Text: gchar draws one glyph of the built-in set or a loaded font, scaled,
// f on b, directly to the screen; gprt prints a string on the 8 x 8 text
// grid in the built-in set.
#include "core/drawinfo.h"

#include <algorithm>

namespace luminar {
using detail::drawinfo;
using detail::kRowPitch;

namespace {

unsigned word_at(const u8* p) {
    return static_cast<unsigned>(p[0] | (p[1] << 8));
}

// Writes w x h glyph bits (bit 7 of each row byte leftmost), each bit as an
// xs x ys block of f (bit set) or b, from screen offset off.
void draw_glyph(u8* scr, int off, const u8* glyph, unsigned w, unsigned h, int xs, int ys, u8 f,
                u8 b) {
    u8* d = scr + off;
    if (xs == 1 && ys == 1) {
        for (unsigned r = 0; r < h; ++r, d += kRowPitch) {
            const unsigned bits = glyph[r];
            for (unsigned c = 0; c < w; ++c)
                d[c] = (bits & detail::kBitMask[c]) ? f : b;
        }
        return;
    }
    for (unsigned r = 0; r < h; ++r) {
        const unsigned bits = glyph[r];
        for (int rep = 0; rep < ys; ++rep, d += kRowPitch) {
            u8* p = d;
            for (unsigned c = 0; c < w; ++c) {
                const u8 colour = (bits & detail::kBitMask[c]) ? f : b;
                for (int k = 0; k < xs; ++k)
                    *p++ = colour;
            }
        }
    }
}

} // namespace

void gchar(i16 x, i16 y, i16 c) {
    u8* scr = detail::target();
    if (!scr) return;
    const int xs = drawinfo.xscale1 + 1, ys = drawinfo.yscale1 + 1;
    const u8* glyph;
    unsigned w = 8, h = 8;
    const unsigned font = drawinfo.font;
    if (font == 0 || !drawinfo.fontloaded[font - 1]) {
        const u8* bios = platform::bios_font();
        if (!bios) return;
        glyph = bios + static_cast<unsigned>(c & 255) * 8;
    } else {
        const u8* slot = drawinfo.fontslots[font - 1].data();
        unsigned code = static_cast<u16>(c);
        if (code < 32 || code > 127) code = 32;
        // A font's sizes are 1..8; larger ones are read as 8 so that a glyph
        // never reaches past its own 8 bytes or bits.
        h = std::min(word_at(slot + 32), 8u);
        w = std::min(word_at(slot + 64 + 2 * (code - 32)), 8u);
        glyph = slot + 256 + 8 * (code - 32);
    }
    // Move the glyph left or up to end on the window's edge; the tests are
    // unsigned, so negative coordinates also land on the far edge.
    const i16 xmax = static_cast<i16>(detail::kClipRight + 1 - xs * static_cast<int>(w));
    const i16 ymax = static_cast<i16>(detail::kClipBottom + 1 - ys * static_cast<int>(h));
    if (static_cast<u16>(x) > static_cast<u16>(xmax)) x = xmax;
    if (static_cast<u16>(y) > static_cast<u16>(ymax)) y = ymax;
    int fx = x, fy = y;
    detail::fit_point(fx, fy);
    draw_glyph(scr, detail::place(fx, fy), glyph, w, h, xs, ys, drawinfo.fgd, drawinfo.bkg);
}

void gprt(const i16& row, const i16& col, std::string_view text) {
    const u16 font = drawinfo.font, xs1 = drawinfo.xscale1, ys1 = drawinfo.yscale1;
    drawinfo.font = 0;
    drawinfo.xscale1 = 0;
    drawinfo.yscale1 = 0;
    i16 x = static_cast<i16>(col * 8 - 8);
    const i16 y = static_cast<i16>(row * 8 - 8);
    for (const char ch : text) {
        gchar(x, y, static_cast<u8>(ch));
        x = static_cast<i16>(x + 8);
        if (static_cast<i16>(x + 8) > detail::kClipRight) break;
    }
    drawinfo.font = font;
    drawinfo.xscale1 = xs1;
    drawinfo.yscale1 = ys1;
}

void loadfont(i16 n, std::span<const u8> src) {
    if (static_cast<u16>(n) >= detail::kFontSlots) return;
    auto& slot = drawinfo.fontslots[static_cast<u16>(n)];
    const std::size_t len = std::min<std::size_t>(src.size(), slot.size());
    std::copy_n(src.begin(), len, slot.begin());
    std::fill(slot.begin() + static_cast<std::ptrdiff_t>(len), slot.end(), u8{0});
    drawinfo.fontloaded[static_cast<u16>(n)] = true;
}

void setfont(i16 font, i16 xs, i16 ys) {
    drawinfo.font = static_cast<u16>(font) <= 6 ? static_cast<u16>(font) : 0;
    drawinfo.xscale1 = (xs >= 1 && xs <= 8) ? static_cast<u16>(xs - 1) : 0;
    drawinfo.yscale1 = (ys >= 1 && ys <= 8) ? static_cast<u16>(ys - 1) : 0;
}

void getfont(i16& font, i16& xs, i16& ys) {
    font = static_cast<i16>(drawinfo.font);
    xs = static_cast<i16>(drawinfo.xscale1 + 1);
    ys = static_cast<i16>(drawinfo.yscale1 + 1);
}

} // namespace luminar
