// Keyboard: the type-ahead buffer, and the key names of input scripts.
#include "platform/keyboard.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/internal.h"
#include "platform/pc_keys.h"

namespace platform {

namespace detail {

namespace {

// The DOS type-ahead buffer holds 15 keys; a few more do no harm.
constexpr std::size_t kKeyBufferSize = 16;

// key is a string_view so that extended keys, which begin with a zero byte, keep both bytes.
struct Named {
    std::string_view name;
    std::string_view key; // as inkey gives it
};

// The table serves both directions: key_from_name searches it by name, key_name by key. The
// explicit length 2 keeps the leading zero byte, which would otherwise end the literal.
const Named kNamed[] = {
    {"esc", "\x1b"},
    {"enter", "\r"},
    {"space", " "},
    {"backspace", "\b"},
    {"tab", "\t"},
    {"shift+tab", std::string_view("\0\x0f", 2)},
    {"home", std::string_view("\0\x47", 2)},
    {"up", std::string_view("\0\x48", 2)},
    {"pgup", std::string_view("\0\x49", 2)},
    {"left", std::string_view("\0\x4b", 2)},
    {"right", std::string_view("\0\x4d", 2)},
    {"end", std::string_view("\0\x4f", 2)},
    {"down", std::string_view("\0\x50", 2)},
    {"pgdn", std::string_view("\0\x51", 2)},
    {"ins", std::string_view("\0\x52", 2)},
    {"del", std::string_view("\0\x53", 2)},
    {"ctrl+left", std::string_view("\0\x73", 2)},
    {"ctrl+right", std::string_view("\0\x74", 2)},
    {"ctrl+end", std::string_view("\0\x75", 2)},
    {"ctrl+pgdn", std::string_view("\0\x76", 2)},
    {"ctrl+home", std::string_view("\0\x77", 2)},
    {"ctrl+pgup", std::string_view("\0\x84", 2)},
};

} // namespace

std::string key_from_name(std::string_view name) {
    // A quoted character gives that character as it is, before any lower-casing: "'A'" gives "A".
    if (name.size() == 3 && name.front() == '\'' && name.back() == '\'')
        return std::string(1, name[1]);
    // Any other single character is its own name, case kept.
    if (name.size() == 1) return std::string(name);
    // Matching is done on a lower-cased copy, so "Shift+F2" and "shift+f2" are the same name.
    std::string low;
    for (char c : name)
        low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& n : kNamed)
        if (low == n.name) return std::string(n.key);
    // from_chars must consume the whole rest and the number must be in 1..10, so "f11", "f0" and
    // "f1x" all fail.
    auto fkey = [](std::string_view s, int& n) {
        if (s.size() < 2 || s[0] != 'f') return false;
        auto r = std::from_chars(s.data() + 1, s.data() + s.size(), n);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && n >= 1 && n <= 10;
    };
    int n = 0;
    if (fkey(low, n)) return function_key(n, false, false, false);
    auto starts = [&](std::string_view p) { return low.starts_with(p); };
    if (starts("shift+") && fkey(std::string_view(low).substr(6), n))
        return function_key(n, true, false, false);
    if (starts("ctrl+") && fkey(std::string_view(low).substr(5), n))
        return function_key(n, false, true, false);
    if (starts("alt+") && fkey(std::string_view(low).substr(4), n))
        return function_key(n, false, false, true);
    // Ctrl+F1..F10 were tried first, so "ctrl+f1" is a function key while "ctrl+f" lands here and
    // gives 6; "ctrl+c" gives 3.
    if (starts("ctrl+") && low.size() == 6 && low[5] >= 'a' && low[5] <= 'z')
        return std::string(1, static_cast<char>(low[5] - 'a' + 1));
    if (starts("alt+") && low.size() == 5 && low[4] >= 'a' && low[4] <= 'z')
        return extended_key(alt_letter_scan(low[4]));
    if (starts("ascii ")) {
        int code = 0;
        std::string_view num = std::string_view(low).substr(6);
        auto r = std::from_chars(num.data(), num.data() + num.size(), code);
        // "ascii 65" gives "A"; 0, values over 255 and trailing text fall through to "".
        if (r.ec == std::errc() && r.ptr == num.data() + num.size() && code >= 1 && code <= 255)
            return std::string(1, static_cast<char>(code));
    }
    return {};
}

// Text and a number (built by appending; GCC 12 warns wrongly about
// inserting before a temporary string).
std::string join(std::string_view text, int n) {
    std::string s(text);
    s += std::to_string(n);
    return s;
}

std::string key_name(const std::string& key) {
    // Named keys come first, so "\r" becomes "enter" rather than "ctrl+m".
    for (const auto& n : kNamed)
        if (key == n.key) return std::string(n.name);
    if (key.size() == 2 && key[0] == '\0') {
        int code = static_cast<unsigned char>(key[1]);
        // With F1 at 59, code 61 gives "f3"; Shift+F1 at 84 makes 85 "shift+f2".
        if (code >= scan::F1 && code <= scan::F10) return join("f", code - scan::F1 + 1);
        if (code >= scan::ShiftF1 && code < scan::ShiftF1 + 10)
            return join("shift+f", code - scan::ShiftF1 + 1);
        if (code >= scan::CtrlF1 && code < scan::CtrlF1 + 10)
            return join("ctrl+f", code - scan::CtrlF1 + 1);
        if (code >= scan::AltF1 && code < scan::AltF1 + 10)
            return join("alt+f", code - scan::AltF1 + 1);
        // A zero result means the code is no Alt+letter, and the key has no name.
        if (const char letter = alt_scan_letter(code)) return std::string("alt+") + letter;
        return {};
    }
    if (key.size() == 1) {
        unsigned char c = static_cast<unsigned char>(key[0]);
        if (c >= 1 && c <= 26) {
            std::string name = "ctrl+";
            name += static_cast<char>('a' + c - 1);
            return name;
        }
        // Printable characters other than space name themselves, and key_from_name reads a
        // one-character name back as itself; anything else becomes "ascii N", e.g. 127 gives
        // "ascii 127".
        if (c > 32 && c < 127) return key;
        return "ascii " + std::to_string(c);
    }
    return {};
}

void push_key(const std::string& key) {
    auto& s = session();
    // When the buffer is full, the key is dropped without notice.
    if (s.keys.size() < kKeyBufferSize) s.keys.push_back(key);
}

} // namespace detail

namespace {
std::function<bool(const std::string&)> g_key_filter;
} // namespace

void set_key_filter(std::function<bool(const std::string& key)> filter) {
    g_key_filter = std::move(filter);
}

std::string inkey() {
    // The poll comes first, so a key that arrives during it is returned by this call; keys_read
    // tells the mouse driver that the program is reading keys.
    detail::input_poll();
    auto& s = detail::session();
    s.mouse.keys_read = true;
    if (s.keys.empty()) return {};
    std::string k = std::move(s.keys.front());
    // The key leaves the buffer before the filter sees it, so a refused key is gone, not kept for
    // later.
    s.keys.pop_front();
    if (g_key_filter && !g_key_filter(k)) return {};
    return k;
}

} // namespace platform
