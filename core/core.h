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

using i16 = std::int16_t; // coordinates, colours, counts: signed 16 bits
using u16 = std::uint16_t; // unsigned 16 bits: block limits, random numbers
using u8 = std::uint8_t;   // bytes: colour indices, font and pattern data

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
//
// Points outside the window are fitted onto it, never dropped. Drawing
// before a screen exists (no platform session) does nothing.

// Draws pixel fit (x, y) in colour through the write mode.
void gpset(i16 x, i16 y, i16 colour);
// Colour 0..255 of pixel fit (x, y); the write mode plays no part.
i16 gpoint(i16 x, i16 y);
// Draws the line between the two fitted end points, both included, with an
// integer error term (a zero error term steps the minor coordinate); lines
// are stepped from the left end, vertical ones from the upper end.
void gline(i16 x1, i16 y1, i16 x2, i16 y2, i16 colour);
// Scans of the row y from x, which the start pixel is never part of:
// lscanbkg/rscanbkg move x left/right over pixels that are not the
// background colour, lscanfgd/rscanfgd over pixels of the foreground colour.
// A start outside the window (negative x or y count as outside), or on the
// window edge the scan moves towards, leaves x unchanged.
void lscanbkg(i16& x, i16 y);
void rscanbkg(i16& x, i16 y);
void lscanfgd(i16& x, i16 y);
void rscanfgd(i16& x, i16 y);

// ---- Image blocks ----

// Draws the top-left maxw x maxh part of a block at fit (x, y) through the
// write mode; 65535 sets no limit. The corner is fitted (a block is not cut
// on the left or top); the block is cut on the right and at the bottom, also
// when its height is 32768 or more (the cut does not wrap at 16 bits). A
// width or height word of 0, or a span of fewer than 2 words, draws nothing.
// Never reads past the end of block: rows that lie past the span's end are
// not drawn, and a row the span ends inside is drawn up to that end.
void gput(i16 x, i16 y, u16 maxw, u16 maxh, blockref block, i16 unused = 0);
// The byte at offset 4 + y * width + x of the block (16-bit unsigned
// arithmetic, no check against the width or height): the pixel in column x,
// row y. 0 where that offset lies past the end of block.
i16 blkpoint(i16 x, i16 y, blockref block);
// Writes the pixel list (words whose high byte is 0; their low bytes are the
// colours) directly, ignoring the write mode, from the place x + 320 * y
// (16-bit, not fitted) onwards: a run past the right edge goes on at the
// next row's left edge. Stops at the list's end marker, its span's end, or
// the screen's end.
void putrun(i16 x, i16 y, blockref list);

// ---- Text and fonts ----

// Draws the glyph of code c of the current font at its scales, f on b
// (opaque), directly, ignoring the write mode. The corner is moved left and
// up so that the glyph ends inside the window (unsigned tests: a negative x
// or y lands on the right or bottom edge), then fitted.
// Font 0 is the built-in set (platform::bios_font(), code c AND 255, 8 x 8).
// Fonts 1..6 read slot 0..5 (codes outside 32..127 draw the space); a font
// whose slot was never loaded draws the built-in set instead, at the
// selected scales. Glyph widths and heights above 8 in a slot are read as 8.
void gchar(i16 x, i16 y, i16 c);
// Prints text from text cell (row, col), 1-based 8 x 8 cells, in the
// built-in set at scale 1; the first character is always drawn, later ones
// only while their cell starts at x <= 311. The font selection is kept.
void gprt(const i16& row, const i16& col, std::string_view text);
// The same with int cell numbers, each taken as its low 16 bits.
inline void gprt(int row, int col, std::string_view text) {
    const i16 r = static_cast<i16>(row), c = static_cast<i16>(col);
    gprt(r, c, text);
}
// Copies 1024 bytes into font slot n (0..5); fewer bytes given are padded with 0.
void loadfont(i16 n, std::span<const u8> src);
// Selects font 0..6 (else 0) and the x and y scales 1..8 (else 1).
void setfont(i16 font, i16 xs, i16 ys);
// The current font number and scales (1..8).
void getfont(i16& font, i16& xs, i16& ys);

// ---- Patterns and tiles ----
//
// The load routines copy their store's size (256, 64 or 8 bytes); fewer
// bytes given are padded with 0, more are ignored. Tile numbers are taken
// AND 3 and pattern numbers AND 31.

// Copies 16 x 16 colour indices, row by row, into the big tile.
void loadbigtile(std::span<const u8> src);
// Makes colour tile n current and copies 8 x 8 colour indices into it.
void loadtile(i16 n, std::span<const u8> src);
// Makes colour tile n current.
void seltile(i16 n);
// Makes mono pattern n current and copies 8 row bytes (bit 7 left) into it.
void loadpat(i16 n, std::span<const u8> src);
// Makes mono pattern n current.
void selpat(i16 n);
// Mono pattern p := the shape of colour tile t (colour 0 a clear bit, any
// other colour a set bit); the current pattern and tile stay.
void tiletopat(i16 t, i16 p);

// ---- Random numbers and angle scaling ----

// Seed := the low 16 bits of the clock's tick count.
void rndseed();
// Steps the seed (seed := (seed + 968Fh) * E609h mod 65536) and returns it
// mod n, or the whole seed when n = 0. The seed is 0 at start.
u16 rndint(u16 n);
// value * sin(angle) and value * cos(angle), angle in whole degrees taken
// as unsigned, through a 181-entry fixed-point table, rounded; the last
// angle looked up is cached.
i16 mulsin(i16 value, i16 angle);
i16 mulcos(i16 value, i16 angle);

} // namespace luminar
