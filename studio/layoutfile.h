// Layout files: the source statements that the layout designer writes,
// read back by a strict parser and drawn again.
//
// The parser takes exactly the statement forms the designer writes, in
// its order: "dim ff as fillinfo", "fc=getfgd:bc=getbkg", any number of
// gprt label lines and rectangle lines, "bn=" with the last region index,
// the redim line, then one region line for each index 0..bn (one all-zero
// line for index 0 when bn is -1). Numbers are in the console's number
// form (a space or "-", the digits without leading zeros, one space).
// Ranges are checked: rows 1..25, columns 1..40, x 0..319, y 0..199,
// corners in order, bn -1..100, labels up to 255 characters of codes 32
// and above, descriptions exactly 16 characters. Lines may end with CR LF
// or LF. Nothing else is accepted: the first line that breaks these rules
// is reported with its number and nothing of the file is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

struct LayoutStep {
    enum class Kind { label, rectangle } kind = Kind::label;
    int row = 0, col = 0;               // label
    std::string text;                   // label
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // rectangle
};

struct LayoutRegion {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string des; // the 16 characters
};

struct LayoutProgram {
    std::vector<LayoutStep> steps;     // labels and rectangles in file order
    std::vector<LayoutRegion> regions; // bn + 1 regions (none when bn is -1)
};

struct LayoutParse {
    bool ok = false;
    LayoutProgram program;
    int line = 0;      // the offending line (1-based) when not ok
    std::string error; // what is wrong with it
};

// Largest file the studio reads as a layout file.
inline constexpr std::size_t kLayoutMaxBytes = 256 * 1024;

LayoutParse parse_layout(std::string_view text);

// Reads and parses a file; a file that cannot be read throws PlatformError.
LayoutParse read_layout(const std::string& file);

// Draws the program: labels with gprt and rectangles with rectangle (style
// 1) in the drawing context's colours, each region as a dotted outline in
// the foreground colour with its description (trailing blanks dropped)
// next to it.
void run_layout(const LayoutProgram& program);

} // namespace studio
