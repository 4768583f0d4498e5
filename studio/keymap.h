// The studio's keys: one table that the key dispatch, the F1 help screen
// and --help all read, so they cannot disagree.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace studio {

class Studio;

// A key as a number: an ordinary key is its character code (0..255), an
// extended key 256 + its scan code.
inline constexpr int ext(int scan) {
    return 256 + scan;
}
// The key number of an inkey() result; -1 for "".
int keycode(const std::string& key);

struct KeyBinding {
    int key;                // first key of the entry
    int key2;               // an alternative key, or -1
    std::string_view label; // how the help names the key
    std::string_view what;  // what it does (fits the help screen's 31 columns)
    void (*run)(Studio&);   // the command
};

// The key table in the order the help lists it.
std::span<const KeyBinding> keymap();
// The entry of a key, or nullptr.
const KeyBinding* find_binding(int key);

// The mouse gestures and the keys inside tools, as the help lists them
// after the key table: label (at most 6 columns, "" continues the line
// above) and what it does (at most 31 columns).
struct Gesture {
    std::string_view label;
    std::string_view what;
};
std::span<const Gesture> gestures();

// The key map and the gestures as plain text lines ("KEY   what it does"),
// for --help.
std::string keymap_text();

} // namespace studio
