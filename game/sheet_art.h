// The sprite sheet kestrvnc.pcx: its palette and every sprite, drawn with
// the library at the places of the region table.
#pragma once

#include <string>

namespace kestrevance {

// The sheet's palette as a 768-byte palette string (6-bit components).
std::string sheet_palette();

// Sets the sheet's palette and draws the whole sheet on a cleared screen.
// The platform must have been started and the graphics mode set.
void draw_sheet();

// draw_sheet, then saves the screen with its palette as a PCX file.
void write_sheet(const std::string& path);

} // namespace kestrevance
