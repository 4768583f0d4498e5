// The page's key presses give the same DOS keys as the window's: each case
// is one physical press described both as a browser KeyboardEvent and as an
// SDL key event, and both translations must agree (and agree with the name
// the input scripts use for that key, where there is one).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/internal.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/web/web_keys.h"

namespace {

using platform::detail::dos_key_from_web;
using platform::detail::WebKey;

struct Press {
    const char* key;  // KeyboardEvent.key
    const char* code; // KeyboardEvent.code
    SDL_Keycode sym;
    Uint16 mod;
    const char* text;   // the SDL text event that follows, if any
    const char* script; // the script's name of the key, or ""
};

// The DOS key of a press in the window: the key event's, or else the
// characters of the text event that follows it (unless the key drops it).
std::string window_key(const Press& p) {
    SDL_Keysym ks{};
    ks.sym = p.sym;
    ks.mod = p.mod;
    bool text_follows = false;
    std::string k = platform::detail::dos_key(ks, text_follows);
    if (k.empty() && !text_follows && p.text) k = platform::detail::dos_text(p.text);
    return k;
}

std::string page_key(const Press& p) {
    WebKey k;
    k.key = p.key;
    k.code = p.code;
    k.shift = p.mod & KMOD_SHIFT;
    k.ctrl = p.mod & KMOD_CTRL;
    k.alt = p.mod & KMOD_LALT;
    return dos_key_from_web(k);
}

TEST(WebKeys, EveryPressGivesTheWindowsKey) {
    const Press presses[] = {
        {"a", "KeyA", SDLK_a, 0, "a", "a"},
        {"A", "KeyA", SDLK_a, KMOD_LSHIFT, "A", "A"},
        {"7", "Digit7", SDLK_7, 0, "7", "7"},
        {"#", "Digit3", SDLK_3, KMOD_LSHIFT, "#", "'#'"},
        {" ", "Space", SDLK_SPACE, 0, " ", "space"},
        {"é", "Quote", SDLK_QUOTE, 0, "é", ""},
        {"€", "KeyE", SDLK_e, 0, "€", ""},
        {"Enter", "Enter", SDLK_RETURN, 0, nullptr, "enter"},
        {"Enter", "NumpadEnter", SDLK_KP_ENTER, KMOD_LCTRL, nullptr, ""},
        {"Escape", "Escape", SDLK_ESCAPE, 0, nullptr, "esc"},
        {"Backspace", "Backspace", SDLK_BACKSPACE, 0, nullptr, "backspace"},
        {"Backspace", "Backspace", SDLK_BACKSPACE, KMOD_LCTRL, nullptr, ""},
        {"Tab", "Tab", SDLK_TAB, 0, nullptr, "tab"},
        {"Tab", "Tab", SDLK_TAB, KMOD_LSHIFT, nullptr, "shift+tab"},
        {"F1", "F1", SDLK_F1, 0, nullptr, "f1"},
        {"F10", "F10", SDLK_F10, 0, nullptr, "f10"},
        {"F2", "F2", SDLK_F2, KMOD_LSHIFT, nullptr, "shift+f2"},
        {"F3", "F3", SDLK_F3, KMOD_LCTRL, nullptr, "ctrl+f3"},
        {"F4", "F4", SDLK_F4, KMOD_LALT, nullptr, "alt+f4"},
        {"F11", "F11", SDLK_F11, 0, nullptr, ""},
        {"F11", "F11", SDLK_F11, KMOD_LSHIFT, nullptr, ""},
        {"Home", "Home", SDLK_HOME, 0, nullptr, "home"},
        {"End", "End", SDLK_END, KMOD_LCTRL, nullptr, "ctrl+end"},
        {"PageUp", "PageUp", SDLK_PAGEUP, KMOD_LCTRL, nullptr, "ctrl+pgup"},
        {"PageDown", "PageDown", SDLK_PAGEDOWN, 0, nullptr, "pgdn"},
        {"ArrowLeft", "ArrowLeft", SDLK_LEFT, KMOD_LCTRL, nullptr, "ctrl+left"},
        {"ArrowRight", "ArrowRight", SDLK_RIGHT, 0, nullptr, "right"},
        {"ArrowUp", "ArrowUp", SDLK_UP, KMOD_LCTRL, nullptr, ""},
        {"ArrowDown", "ArrowDown", SDLK_DOWN, 0, nullptr, "down"},
        {"Insert", "Insert", SDLK_INSERT, 0, nullptr, "ins"},
        {"Delete", "Delete", SDLK_DELETE, 0, nullptr, "del"},
        // Keypad without Num Lock: the browser names the navigation key.
        {"Home", "Numpad7", SDLK_KP_7, 0, nullptr, "home"},
        {"7", "Numpad7", SDLK_KP_7, KMOD_NUM, "7", "7"},
        {"c", "KeyC", SDLK_c, KMOD_LCTRL, nullptr, "ctrl+c"},
        {"x", "KeyX", SDLK_x, KMOD_LALT, nullptr, "alt+x"},
        {"@", "KeyQ", SDLK_q, KMOD_LCTRL | KMOD_LALT, "@", ""}, // AltGr as Ctrl+Alt
        {"1", "Digit1", SDLK_1, KMOD_LALT, nullptr, ""},
        {"0", "Digit0", SDLK_0, KMOD_LALT, nullptr, ""},
        {"[", "BracketLeft", SDLK_LEFTBRACKET, KMOD_LCTRL, nullptr, ""},
        {"]", "BracketRight", SDLK_RIGHTBRACKET, KMOD_LCTRL, nullptr, ""},
        {"Shift", "ShiftLeft", SDLK_LSHIFT, KMOD_LSHIFT, nullptr, ""},
        {"F12", "F12", SDLK_F12, 0, nullptr, ""}, // both take F12 for their screenshot
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.key) + " " + p.code + " mod " + std::to_string(p.mod));
        const std::string want = window_key(p);
        EXPECT_EQ(page_key(p), want);
        if (*p.script) {
            EXPECT_EQ(platform::detail::key_from_name(p.script), want);
        }
    }
}

TEST(WebKeys, TextThatIsNotOneCharacterGivesNothing) {
    for (const char* key : {"", "Dead", "Unidentified", "ab", "\xC3", "\xE2\x82"}) {
        WebKey k;
        k.key = key;
        EXPECT_EQ(dos_key_from_web(k), "") << key;
    }
}

} // namespace
