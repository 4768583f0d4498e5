// Image block editor: editimage shows a block magnified with an optional
// grid, a colour panel (palgrid), the two colour swatches (showcolors), a
// preview at real size, "GRID" and "UNDO", and lets the user paint pixels
// with the left (foreground) and right (background) buttons.
#pragma once

#include <cstdint>
#include <span>

#include "core/core.h"

namespace luminar {

// A colour panel: cells of cw x ch pixels, cols to a row, rows rows, from
// (x0, y0); x1 and y1 are one past the last column and row of cells.
struct palinfo {
    i16 x0 = 0;   // left edge, pixels
    i16 x1 = 0;   // one past the last column of cells
    i16 y0 = 0;   // top edge, pixels
    i16 y1 = 0;   // one past the last row of cells
    i16 cols = 0; // cells a row
    i16 ch = 0;   // cell height, pixels
    i16 rows = 0; // rows of cells
    i16 cw = 0;   // cell width, pixels
};

// Fills (x0, y0)-(x1, y1) with colour 0, then one filled cell per colour
// number from 0 up, left to right and top to bottom, while the cells start
// inside x0..x1 - 1 and y0..y1 - 1. A cell width or height below 1 draws no
// cells (the cells would never advance).
void palgrid(const palinfo& pal);

// Draws the foreground swatch (upper half) and the background swatch
// (lower half) in the strip left of the panel, in write mode 0, and
// restores the write mode.
void showcolors(const palinfo& pal, const i16& fg, const i16& bg);

// Edits the block in image in place until a click strictly inside the
// preview (first tile): result -1 for the left button, 0 for the right.
// backup holds a copy of the block from before the call; UNDO copies it
// back (through the screen) and turns the grid on. On return the mouse
// cursor is hidden, the write mode is 0 and the context's colours are the
// last chosen ones.
//
// The block must be 1..64 pixels wide and 1..176 high, and image and backup
// must each hold the whole block with the same header. Anything else is
// refused with the console bell: result 0, nothing drawn, no change.
void editimage(i16& result, std::span<i16> image, blockref backup);

} // namespace luminar
