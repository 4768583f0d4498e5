// The PC keyboard's codes shared by the keyboard service and the backends.
#include "platform/pc_keys.h"

#include "platform/keyboard.h"

namespace platform::detail {

namespace {

// Scan codes of Alt+letter, a..z.
constexpr unsigned char kAltLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Unicode code points of the PC character set's codes 128..175.
constexpr char32_t kUpper[48] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB};

// F11 and its shifts, which have no names of their own in scan::.
constexpr int kF11 = 133, kShiftF11 = 135, kCtrlF11 = 137, kAltF11 = 139;
// Ctrl with the up and down arrows.
constexpr int kCtrlUp = 141, kCtrlDown = 145;

} // namespace

// Two bytes, a zero and then the scan code cut to a char, so a caller can tell an extended key
// from an ordinary character by the leading zero byte.
std::string extended_key(int scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

std::string function_key(int n, bool shift, bool ctrl, bool alt) {
    // F11 is handled before the 1..10 range check because its codes lie outside the scan:: runs;
    // it keeps the same shift order as the keys below, Alt over Ctrl over Shift.
    if (n == 11) return extended_key(alt ? kAltF11 : ctrl ? kCtrlF11 : shift ? kShiftF11 : kF11);
    if (n < 1 || n > 10) return {};
    // The names F1, ShiftF1, CtrlF1 and AltF1 each start a run of ten codes in a row, so Ctrl with
    // F3 gives CtrlF1 + 2.
    if (alt) return extended_key(scan::AltF1 + n - 1);
    if (ctrl) return extended_key(scan::CtrlF1 + n - 1);
    if (shift) return extended_key(scan::ShiftF1 + n - 1);
    return extended_key(scan::F1 + n - 1);
}

std::string navigation_key(NavKey key, bool ctrl) {
    struct Codes {
        int plain, with_ctrl;
    };
    static constexpr Codes kCodes[] = {
        {scan::Home, scan::CtrlHome},         {scan::End, scan::CtrlEnd},
        {scan::PageUp, scan::CtrlPageUp},     {scan::PageDown, scan::CtrlPageDown},
        {scan::Left, scan::CtrlLeft},         {scan::Right, scan::CtrlRight},
        {scan::Up, kCtrlUp},                  {scan::Down, kCtrlDown},
        {scan::Insert, scan::Insert},         {scan::Delete, scan::Delete},
    };
    // The row is picked by the enum's value, so kCodes must list its rows in NavKey's order;
    // Insert and Delete give the same code with Ctrl as without it.
    const Codes& c = kCodes[static_cast<int>(key)];
    return extended_key(ctrl ? c.with_ctrl : c.plain);
}

int alt_letter_scan(char letter) {
    // Upper-case letters and every other character give 0.
    return letter >= 'a' && letter <= 'z' ? kAltLetter[letter - 'a'] : 0;
}

char alt_scan_letter(int scan) {
    // A linear search of the same table, so it inverts alt_letter_scan:
    // alt_scan_letter(alt_letter_scan('q')) is 'q'.
    for (int i = 0; i < 26; ++i)
        if (kAltLetter[i] == scan) return static_cast<char>('a' + i);
    return 0;
}

int alt_digit_scan(int digit) {
    // The digits 1..9 give 120..128 and 0 gives 129, so 0 comes after 9.
    return digit == 0 ? 129 : 119 + digit;
}

unsigned char pc_char(char32_t cp) {
    if (cp >= 32 && cp < 127) return static_cast<unsigned char>(cp);
    // The table entry at index i stands for PC code 128 + i, so a match at index 0 gives 128; a
    // code point with no match, including one below 32 or 127, gives 0.
    for (int i = 0; i < 48; ++i)
        if (kUpper[i] == cp) return static_cast<unsigned char>(128 + i);
    return 0;
}

std::size_t utf8_decode(std::string_view s, char32_t& cp) {
    cp = 0;
    if (s.empty()) return 0;
    const auto b = static_cast<unsigned char>(s[0]);
    std::size_t more = 0;
    char32_t v = 0;
    // The lead byte fixes the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three and
    // 11110xxx four; a stray continuation byte, or 0xF8 and above, gives 0.
    if (b < 0x80) {
        v = b;
    } else if ((b & 0xE0) == 0xC0) {
        v = b & 0x1F;
        more = 1;
    } else if ((b & 0xF0) == 0xE0) {
        v = b & 0x0F;
        more = 2;
    } else if ((b & 0xF8) == 0xF0) {
        v = b & 0x07;
        more = 3;
    } else {
        return 0;
    }
    // A cut-off sequence is refused before any continuation byte is read, so s is never indexed
    // past its end.
    if (s.size() < more + 1) return 0;
    for (std::size_t i = 1; i <= more; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 << 6 | 0x29 gives
        // 0xE9.
        v = (v << 6) | (c & 0x3F);
    }
    cp = v;
    return more + 1;
}

} // namespace platform::detail
