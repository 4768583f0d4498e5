// spray: an airbrush of random dots in a small disc at the mouse.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace luminar {

using i16 = std::int16_t;

// The disc: row r (0..15) of 16 column bits, column c (0..15) the bit
// 8000h >> c. It covers columns and rows 0..14, symmetric about (7, 7).
inline constexpr std::array<std::uint16_t, 16> spray_disc = {
    0x07C0, 0x1FF0, 0x3FF8, 0x7FFC, 0x7FFC, 0xFFFE, 0xFFFE, 0xFFFE,
    0xFFFE, 0xFFFE, 0x7FFC, 0x7FFC, 0x3FF8, 0x1FF0, 0x07C0, 0x0000};

// True when cell (column, row) of the 16 x 16 disc is set; false for
// cells outside 0..15.
inline constexpr bool spray_cell(int column, int row) {
    return column >= 0 && column < 16 && row >= 0 && row < 16 &&
           (spray_disc[static_cast<std::size_t>(row)] & (0x8000u >> column)) != 0;
}

// The colour ramp between the colours fgd and bkg: lo, lo + 1, ...,
// hi + 1 for lo and hi the smaller and larger of the two; equal colours
// first raise hi by one (both 255: lower lo to 254 instead).
std::vector<i16> sprayramp(i16 fgd, i16 bkg);

// While the left button alone is held, tries four dots a pass: column a and
// row r are each 15 times a random number rounded to the nearest integer
// (halves to even), and a cell of the disc gives a dot at (x - a + 8,
// y - r + 8) for the mouse position (x, y). mode 1 (read at each press)
// draws in the foreground colour; any other mode walks the ramp lo, lo + 1,
// ..., hi + 1 between the smaller and larger of the foreground and
// background colours (equal colours give lo, lo + 1, lo + 2, and both 255
// give 254, 255, 256, drawn as 0), from its start at every press. The
// colours are read once at the start. Both buttons end the tool and set the
// write mode back; the right button alone does nothing. Dots are drawn in
// write mode 0. Without a mouse driver it returns at once.
void spray(const i16& mode);

// spray as an airbrush with a steady rate: while the left button is held,
// passes of four tries run at passes_per_second of the session clock,
// counted from each press, which gives first_passes at once (at least 1);
// whatever the speed of the mouse polls. Everything else as spray(mode).
// A rate of 0 or less is spray(mode): one pass a poll.
void spray(const i16& mode, double passes_per_second, int first_passes = 1);

} // namespace luminar
