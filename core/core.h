// LUMINAR graphics core: the drawing context, write modes, pixels, lines,
// scans, image blocks, text and fonts, patterns and tiles, random numbers
// and angle scaling.
//
// All routines draw on the 320 x 200 screen of the platform (one byte a
// pixel, 320 bytes a row) through one global drawing context. Numbers are
// signed 16-bit unless noted; colours are palette indices of which the low
// 8 bits count.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace luminar {

using i16 = std::int16_t;
using u16 = std::uint16_t;
using u8 = std::uint8_t;

// An image block (word 0 = width * 8, word 1 = height, then the pixel bytes
// row by row) or a pixel list, as it lies in an array of 16-bit integers
// from its first word to the end of the array.
using blockref = std::span<const i16>;

// ---- Drawing context and write modes ----

// Puts the drawing context back to its start values: foreground 15,
// background 0, mode 0, patterns, tiles, fonts, seed and angle cache as at
// program start. Programs call it never or once; tests call it per case.
void reset_drawinfo();

void setfgd(i16 c);  // foreground colour := low 8 bits of c
i16 getfgd();        // 0..255
void setbkg(i16 c);  // background colour := low 8 bits of c
i16 getbkg();        // 0..255
void setmode(i16 m); // write mode := m AND 31; picks the pixel operation once
i16 getmode();       // 0..31

// Moves a point onto the clip window (0, 0)-(319, 199) by clamping.
void fit(i16& x, i16& y);

// ---- Pixels, lines and scans (through the write mode) ----

void gpset(i16 x, i16 y, i16 colour);
i16 gpoint(i16 x, i16 y);
void gline(i16 x1, i16 y1, i16 x2, i16 y2, i16 colour);
void lscanbkg(i16& x, i16 y);
void rscanbkg(i16& x, i16 y);
void lscanfgd(i16& x, i16 y);
void rscanfgd(i16& x, i16 y);

// ---- Image blocks ----

// Draws the top-left maxw x maxh part of a block at (x, y) through the
// write mode; 65535 sets no limit. Never reads past the end of block.
void gput(i16 x, i16 y, u16 maxw, u16 maxh, blockref block, i16 unused = 0);
// The block's pixel in column x, row y; 0 where that lies past the block's data.
i16 blkpoint(i16 x, i16 y, blockref block);
// Writes the pixel list (words whose high byte is 0) directly at (x, y),
// (x + 1, y), ...; stops at the list's end marker, its span's end, or the
// screen's end.
void putrun(i16 x, i16 y, blockref list);

// ---- Text and fonts ----

void gchar(i16 x, i16 y, i16 c);
void gprt(const i16& row, const i16& col, std::string_view text);
inline void gprt(int row, int col, std::string_view text) {
    const i16 r = static_cast<i16>(row), c = static_cast<i16>(col);
    gprt(r, c, text);
}
// Copies 1024 bytes into font slot n (0..5); fewer bytes given are padded with 0.
void loadfont(i16 n, std::span<const u8> src);
void setfont(i16 font, i16 xs, i16 ys);
void getfont(i16& font, i16& xs, i16& ys);

// ---- Patterns and tiles ----

void loadbigtile(std::span<const u8> src);     // 256 bytes
void loadtile(i16 n, std::span<const u8> src); // 64 bytes
void seltile(i16 n);
void loadpat(i16 n, std::span<const u8> src); // 8 bytes
void selpat(i16 n);
void tiletopat(i16 t, i16 p);

// ---- Random numbers and angle scaling ----

void rndseed();
u16 rndint(u16 n);
i16 mulsin(i16 value, i16 angle);
i16 mulcos(i16 value, i16 angle);

} // namespace luminar
