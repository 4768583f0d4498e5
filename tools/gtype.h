// gtype: typing text anywhere on the graphics screen.
#pragma once

namespace luminar {

// A left click places a cell cursor (cells of 8 x 8 pixels times the
// scales, 4 wide times the x scale for font 1) where the text goes; keys
// type glyphs with gchar and move the cursor (arrows, Enter), F1..F7 pick
// the font 0..6, Shift+F1..F8 the x scale and Ctrl+F1..F8 the y scale,
// keeping the cursor on the pixel where its cell starts. The cursor runs
// off the right edge onto the next row, off the left edge onto the
// previous row's end, and from the bottom to the top and back. Esc or the
// right button ends typing at that place; a right or both-buttons click
// while waiting for a place ends the tool. Starts with font 0 at scale
// 1 x 1 and leaves the last choice selected. Without a mouse driver it
// returns at once.
void gtype();

} // namespace luminar
