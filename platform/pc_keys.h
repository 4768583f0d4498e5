// The PC keyboard's codes, shared by the keyboard service and the
// backends' key translations: extended keys, function and cursor keys with
// their shifts, Alt with a letter or digit, and the characters that typed
// text gives in the PC character set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::detail {

// An extended key as inkey gives it: a zero byte, then the scan code.
std::string extended_key(int scan);

// Function key n (1..11) as an extended key; with several shifts held,
// Alt wins over Ctrl, and Ctrl over Shift. "" for another n.
std::string function_key(int n, bool shift, bool ctrl, bool alt);

// The cursor and editing keys.
enum class NavKey { Home, End, PageUp, PageDown, Left, Right, Up, Down, Insert, Delete };
// A cursor or editing key as an extended key, with Ctrl or without.
std::string navigation_key(NavKey key, bool ctrl);

// The scan code of Alt with the letter a..z (lower case).
int alt_letter_scan(char letter);
// The letter a..z that Alt with it gives scan for, or 0 for none.
char alt_scan_letter(int scan);
// The scan code of Alt with the digit 0..9 of the main row.
int alt_digit_scan(int digit);

// The PC character code that the Unicode character cp types: cp itself
// for printable ASCII, 128..175 for the accented letters and signs of the
// character set's upper half, 0 for any other.
unsigned char pc_char(char32_t cp);

// Decodes the UTF-8 character at the start of s into cp and gives its
// length in bytes; 0 (cp 0) for a malformed or cut-off one.
std::size_t utf8_decode(std::string_view s, char32_t& cp);

} // namespace platform::detail
