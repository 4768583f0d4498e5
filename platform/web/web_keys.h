// Translation of browser key presses (KeyboardEvent key, code and
// modifiers) into keys in the DOS form, as the window gives them.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

struct WebKey {
    std::string_view key;  // KeyboardEvent.key ("a", "A", "Enter", "F2", "ArrowLeft" ...)
    std::string_view code; // KeyboardEvent.code ("KeyA", "Digit1", "Numpad7" ...)
    bool shift = false, ctrl = false, alt = false; // alt: the left Alt, not AltGr
};

// The key a press gives in the DOS form (a character, or a zero byte and
// a scan code), or "" when it gives none. Printable characters come from
// the key's text (letters of the PC character set's upper half by their
// codes), unless Ctrl or Alt alone make them a control key (Ctrl and Alt
// together are AltGr on some systems).
std::string dos_key_from_web(const WebKey& k);

} // namespace platform::detail
