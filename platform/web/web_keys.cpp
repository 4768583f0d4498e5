// Browser key presses to DOS keys.
#include "platform/web/web_keys.h"

#include "platform/pc_keys.h"

namespace platform::detail {

namespace {

// The letter a..z of the physical key ("KeyA"), or 0.
char letter_of(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    return 0;
}

// The digit 0..9 of the physical key ("Digit1"), or -1.
int digit_of(std::string_view code) {
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return code[5] - '0';
    return -1;
}

} // namespace

std::string dos_key_from_web(const WebKey& k) {
    const std::string_view key = k.key;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        int n = key[1] - '0';
        if (key.size() == 3) n = key[2] >= '0' && key[2] <= '9' ? n * 10 + (key[2] - '0') : 0;
        if (n >= 1 && n <= 11) return function_key(n, k.shift, k.ctrl, k.alt);
        if (n != 0) return {};
    }
    struct Nav {
        std::string_view name;
        NavKey key;
    };
    static constexpr Nav kNav[] = {
        {"Home", NavKey::Home},       {"End", NavKey::End},       {"PageUp", NavKey::PageUp},
        {"PageDown", NavKey::PageDown}, {"ArrowLeft", NavKey::Left}, {"ArrowRight", NavKey::Right},
        {"ArrowUp", NavKey::Up},      {"ArrowDown", NavKey::Down}, {"Insert", NavKey::Insert},
        {"Delete", NavKey::Delete},
    };
    for (const auto& n : kNav)
        if (key == n.name) return navigation_key(n.key, k.ctrl);
    if (key == "Enter") return k.ctrl ? "\n" : "\r";
    if (key == "Escape") return "\x1b";
    if (key == "Backspace") return k.ctrl ? "\x7f" : "\b";
    if (key == "Tab") return k.shift ? extended_key(15) : "\t";
    if (char letter = letter_of(k.code)) {
        if (k.ctrl && !k.alt) return std::string(1, static_cast<char>(letter - 'a' + 1));
        if (k.alt && !k.ctrl) return extended_key(alt_letter_scan(letter));
    }
    if (int d = digit_of(k.code); d >= 0 && k.alt && !k.ctrl) return extended_key(alt_digit_scan(d));
    if (k.ctrl && !k.alt) {
        if (key == "[") return "\x1b";
        if (key == "\\") return "\x1c";
        if (key == "]") return "\x1d";
    }
    // Ctrl or Alt alone make no character; both together are how some
    // systems report AltGr, whose character is typed.
    if (k.ctrl != k.alt) return {};
    // The key's text is one character, or a name ("Shift", "CapsLock").
    char32_t cp = 0;
    if (utf8_decode(key, cp) != key.size()) return {};
    const unsigned char c = pc_char(cp);
    return c != 0 ? std::string(1, static_cast<char>(c)) : std::string();
}

} // namespace platform::detail
