// The tool panel (Tab or the middle button): every tool, style, fill and
// option and the two colours as cells over the canvas, so that the studio
// can be used with the mouse alone.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "studio/studio.h"

namespace studio {

// One cell: its label and the key whose command it runs.
struct PanelCell {
    std::string_view label;
    std::string key; // as inkey() gives it
    // A setting (style, fill, option): the panel stays open after it; a
    // tool or another command closes the panel first.
    bool setting;
};

// The cells in the order the panel shows them, row by row.
std::span<const PanelCell> panel_cells();

// Where the panel sits on the screen and the size of its cells.
inline constexpr int kPanelTop = 24, kPanelColumns = 5, kCellWidth = 64, kCellHeight = 16;
inline constexpr int kPanelTitle = 10; // pixel rows above the first cell row

// The cell at screen point (x, y), or -1.
int panel_cell_at(int x, int y);

// Draws the panel on the screen, the cells of the settings in force and
// the colours marked. Leaves the drawing context as it was.
void draw_panel(const Settings& s);

} // namespace studio
