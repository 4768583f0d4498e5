// Keyboard input on the graphics screen: the cell cursor (cellkey) and the
// one-line field editor built on it (editstr).
#pragma once

#include <cstdint>
#include <string>

namespace luminar {

using i16 = std::int16_t;

// Marks the cell (row, col) of a grid of cw x ch pixel cells (1-based) by
// combining it with colour 7 in exclusive-or, waits for a key or a mouse
// state above 1 (right, both, middle: taken as Esc, character 27), then
// removes the mark and restores the write mode. Returns the key as the
// console reads it: one character, or a zero byte and the scan code.
std::string cellkey(const i16& row, const i16& col, const i16& cw, const i16& ch);

// Exit codes of editstr.
inline constexpr i16 kEditAccept = 1;  // Enter or Page Down
inline constexpr i16 kEditPageUp = 2;  // Page Up
inline constexpr i16 kEditEscape = 3;  // Esc or the right mouse button
inline constexpr i16 kEditCtrlEnd = 4; // Ctrl+End

// Edits text in place at text position (row, col) of the 8 x 8 grid,
// keeping its length: characters " " to "z" overwrite (or insert, after the
// Insert key), arrows, Backspace, Ctrl+S, Ctrl+D move, Ctrl+Left/Right and
// Delete remove. Leaves with exitcode 1..4; an empty text rings the bell and
// returns with exitcode 0. On leaving, the text cursor goes back where it
// was and is made invisible.
void editstr(i16& exitcode, const i16& row, const i16& col, std::string& text);

} // namespace luminar
