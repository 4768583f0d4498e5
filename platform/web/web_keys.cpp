// Browser key presses to DOS keys.
#include "platform/web/web_keys.h"

#include "platform/keyboard.h"

namespace platform::detail {

namespace {

std::string ext(int code) {
    return std::string{'\0', static_cast<char>(code)};
}

// Scan codes of Alt+letter, a..z.
constexpr unsigned char kAltLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Unicode code points of the PC character set's codes 128..175.
constexpr char32_t kUpper[48] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB};

// The one code point of a key's text, or 0 when the text is not a single
// character (named keys such as "Enter" or "Shift").
char32_t single_code_point(std::string_view s) {
    if (s.empty()) return 0;
    auto b = static_cast<unsigned char>(s[0]);
    std::size_t more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2
                                   : (b & 0xF8) == 0xF0   ? 3
                                                          : 9;
    if (s.size() != more + 1) return 0;
    char32_t cp = more == 0 ? b : more == 1 ? (b & 0x1F) : more == 2 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t i = 1; i <= more; ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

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
        if (n >= 1 && n <= 10) {
            if (k.alt) return ext(scan::AltF1 + n - 1);
            if (k.ctrl) return ext(scan::CtrlF1 + n - 1);
            if (k.shift) return ext(scan::ShiftF1 + n - 1);
            return ext(scan::F1 + n - 1);
        }
        if (n == 11) return ext(k.alt ? 139 : k.ctrl ? 137 : k.shift ? 135 : 133);
        if (n != 0) return {};
    }
    struct Nav {
        std::string_view name;
        int plain, with_ctrl;
    };
    static constexpr Nav kNav[] = {
        {"Home", scan::Home, scan::CtrlHome},         {"End", scan::End, scan::CtrlEnd},
        {"PageUp", scan::PageUp, scan::CtrlPageUp},   {"PageDown", scan::PageDown, scan::CtrlPageDown},
        {"ArrowLeft", scan::Left, scan::CtrlLeft},    {"ArrowRight", scan::Right, scan::CtrlRight},
        {"ArrowUp", scan::Up, 141},                   {"ArrowDown", scan::Down, 145},
        {"Insert", scan::Insert, scan::Insert},       {"Delete", scan::Delete, scan::Delete},
    };
    for (const auto& n : kNav)
        if (key == n.name) return ext(k.ctrl ? n.with_ctrl : n.plain);
    if (key == "Enter") return k.ctrl ? "\n" : "\r";
    if (key == "Escape") return "\x1b";
    if (key == "Backspace") return k.ctrl ? "\x7f" : "\b";
    if (key == "Tab") return k.shift ? ext(15) : "\t";
    if (char letter = letter_of(k.code)) {
        if (k.ctrl && !k.alt) return std::string(1, static_cast<char>(letter - 'a' + 1));
        if (k.alt && !k.ctrl) return ext(kAltLetter[letter - 'a']);
    }
    if (int d = digit_of(k.code); d >= 0 && k.alt && !k.ctrl) return ext(d == 0 ? 129 : 119 + d);
    if (k.ctrl && !k.alt) {
        if (key == "[") return "\x1b";
        if (key == "\\") return "\x1c";
        if (key == "]") return "\x1d";
    }
    // Ctrl or Alt alone make no character; both together are how some
    // systems report AltGr, whose character is typed.
    if (k.ctrl != k.alt) return {};
    const char32_t cp = single_code_point(key);
    if (cp >= 32 && cp < 127) return std::string(1, static_cast<char>(cp));
    for (int i = 0; i < 48; ++i)
        if (kUpper[i] == cp) return std::string(1, static_cast<char>(128 + i));
    return {};
}

} // namespace platform::detail
