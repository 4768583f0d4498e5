// Translation of SDL key and text events into keys in the DOS form.
#pragma once

#include <SDL.h>

#include <string>

namespace platform::detail {

// The key a key press gives in the DOS form (a character or a zero byte
// and a scan code), or "" when the press gives nothing or its character
// comes with the text event instead. text_follows is set when the press
// would also produce a text event that must be dropped (Alt+letter).
std::string dos_key(const SDL_Keysym& ks, bool& text_follows);

// The keys of one text input event (UTF-8): printable ASCII as it is,
// letters of the PC character set's upper half by their codes, others dropped.
std::string dos_text(const char* utf8);

} // namespace platform::detail
