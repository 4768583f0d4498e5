// Keyboard: a type-ahead buffer in the DOS form.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Takes the next key without waiting: "" when none is waiting, one
// character for an ordinary key, or a zero byte followed by the scan code
// for an extended key (arrows, Home, End, Page Up/Down, Insert, Delete,
// F1..F10 with their Shift and Ctrl forms, Ctrl+End, Ctrl+arrows).
// Pumps window events and advances virtual time like a mouse poll.
// Besides the codes below: Shift+Tab 15, Alt+letters their key's scan code
// (Alt+A 30 ...), Alt+1..Alt+0 120..129, F11 133, Ctrl+Up 141, Ctrl+Down
// 145; Ctrl+letters give 1..26, Enter 13, Esc 27, Backspace 8, Tab 9.
// The buffer keeps 16 keys; more are dropped, as the PC's buffer does.
std::string inkey();

// While set, inkey() shows every key to filter before giving it; a key for
// which filter returns false is dropped (inkey() gives "" instead). An
// empty function removes the filter. For programs that refuse some keys
// of a routine they call.
void set_key_filter(std::function<bool(const std::string& key)> filter);

// Scan codes of the extended keys, as the second byte of inkey().
namespace scan {
// The function keys F1..F10.
inline constexpr unsigned char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                               F8 = 66, F9 = 67, F10 = 68;
inline constexpr unsigned char ShiftF1 = 84; // Shift+F1..F10 are 84..93
inline constexpr unsigned char CtrlF1 = 94;  // Ctrl+F1..F10 are 94..103
inline constexpr unsigned char AltF1 = 104;  // Alt+F1..F10 are 104..113
// The cursor and editing keys.
inline constexpr unsigned char Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79,
                               Down = 80, PageDown = 81, Insert = 82, Delete = 83;
// Ctrl with the cursor keys.
inline constexpr unsigned char CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPageDown = 118,
                               CtrlHome = 119, CtrlPageUp = 132;
} // namespace scan

} // namespace platform
