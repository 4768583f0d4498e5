// Layout designer: the user marks text labels, outline rectangles and named
// regions on the screen with the mouse; layout writes them out as source
// statements (gprt calls, rectangle calls and a region table) and hands the
// regions back as regioninfo records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace luminar {

using i16 = std::int16_t;

// One region as layout returns it. The first word and the four bytes after
// id are always zero: room that the record keeps for the caller's own use.
struct regioninfo {
    i16 reserved = 0;                    // always 0
    i16 id = 0; // index of the region, 0 for the first one defined
    std::array<std::uint8_t, 4> spare{}; // always 0
    i16 x0 = 0; // left column
    i16 y0 = 0; // top row
    i16 x1 = 0; // right column, inclusive
    i16 y1 = 0; // bottom row, inclusive
    std::array<char, 16> des{}; // description, padded with spaces

    // The 16 description characters, padding included.
    std::string_view text() const { return {des.data(), des.size()}; }
};

// Runs the designer:
// - asks for the output file name on the bottom text row ("Filename.Ext:",
//   12 characters); a blank name ends at once, writing nothing and leaving
//   regions and the screen as they were. Spaces around the typed name are
//   not part of the file name;
// - phase 1: each left click reads a label typed at that text cell (the
//   label cannot hold a double-quote character: that key rings the bell,
//   like every key the line does not take, so every written statement stays
//   valid); any other button state ends the phase;
// - phase 2: rectangles placed with boxdrag (left accepts, both buttons end,
//   anything else rings the bell and ends);
// - phase 3: up to 101 regions, each with a 16-character description (a
//   description holding a double-quote character rings the bell and is
//   edited again); each accepted region is outlined on the screen in
//   exclusive-or colour 255;
// - writes the region table, clears the screen, resizes regions to the
//   regions made (one all-zero record when none), and waits for a click.
// The file is written under a temporary name and takes its own name only
// when complete; a failing file service throws platform::PlatformError.
void layout(std::vector<regioninfo>& regions);
// The designer with the output file named by the caller: no prompt, the
// three phases and the file as above (name must not be blank).
void layout(std::vector<regioninfo>& regions, const std::string& name);

} // namespace luminar
