// SDL key events to DOS keys.
#include "platform/sdl/sdl_keys.h"

#include "platform/pc_keys.h"

namespace platform::detail {

namespace {

// The navigation key a keypad key stands for without Num Lock, or 0.
SDL_Keycode keypad_nav(SDL_Keycode k) {
    // Each keypad key maps to the navigation key printed on it, for example keypad 7 to Home, and
    // any other key maps to 0.
    switch (k) {
    case SDLK_KP_7:
        return SDLK_HOME;
    case SDLK_KP_8:
        return SDLK_UP;
    case SDLK_KP_9:
        return SDLK_PAGEUP;
    case SDLK_KP_4:
        return SDLK_LEFT;
    case SDLK_KP_6:
        return SDLK_RIGHT;
    case SDLK_KP_1:
        return SDLK_END;
    case SDLK_KP_2:
        return SDLK_DOWN;
    case SDLK_KP_3:
        return SDLK_PAGEDOWN;
    case SDLK_KP_0:
        return SDLK_INSERT;
    case SDLK_KP_PERIOD:
        return SDLK_DELETE;
    default:
        return 0;
    }
}

} // namespace

// text_follows is cleared first, so any return that does not set it reports no text event to drop.
std::string dos_key(const SDL_Keysym& ks, bool& text_follows) {
    text_follows = false;
    const bool shift = ks.mod & KMOD_SHIFT;
    const bool ctrl = ks.mod & KMOD_CTRL;
    const bool alt = ks.mod & KMOD_LALT; // right Alt is often AltGr
    SDL_Keycode k = ks.sym;
    // With Num Lock off, a keypad key is swapped for its navigation key before the other checks,
    // so keypad 8 is handled as Up below. With Num Lock on, it matches nothing here and returns
    // "", and its digit comes with the text event.
    if (!(ks.mod & KMOD_NUM))
        if (SDL_Keycode nav = keypad_nav(k)) k = nav;
    // F1 to F11 are consecutive keycodes, so F1 gives 1 and F11 gives 11. F12 matches nothing here
    // and gives "".
    if (k >= SDLK_F1 && k <= SDLK_F11)
        return function_key(static_cast<int>(k - SDLK_F1) + 1, shift, ctrl, alt);
    switch (k) {
    case SDLK_HOME:
        return navigation_key(NavKey::Home, ctrl);
    case SDLK_END:
        return navigation_key(NavKey::End, ctrl);
    case SDLK_PAGEUP:
        return navigation_key(NavKey::PageUp, ctrl);
    case SDLK_PAGEDOWN:
        return navigation_key(NavKey::PageDown, ctrl);
    case SDLK_LEFT:
        return navigation_key(NavKey::Left, ctrl);
    case SDLK_RIGHT:
        return navigation_key(NavKey::Right, ctrl);
    case SDLK_UP:
        return navigation_key(NavKey::Up, ctrl);
    case SDLK_DOWN:
        return navigation_key(NavKey::Down, ctrl);
    case SDLK_INSERT:
        return navigation_key(NavKey::Insert, ctrl);
    case SDLK_DELETE:
        return navigation_key(NavKey::Delete, ctrl);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // Ctrl+Enter gives a line feed and Enter alone gives a carriage return.
        return ctrl ? "\n" : "\r";
    case SDLK_ESCAPE:
        return "\x1b";
    case SDLK_BACKSPACE:
        return ctrl ? "\x7f" : "\b";
    case SDLK_TAB:
        return shift ? extended_key(15) : "\t";
    default:
        break;
    }
    // A plain or shifted letter returns "" because its character comes with the text event. Ctrl
    // and Alt together also give "".
    if (k >= SDLK_a && k <= SDLK_z) {
        if (ctrl && !alt) {
            text_follows = true;
            // Ctrl+letter gives a control code, for example Ctrl+C gives 'c' - 'a' + 1 = 3.
            return std::string(1, static_cast<char>(k - SDLK_a + 1));
        }
        if (alt && !ctrl) {
            text_follows = true;
            return extended_key(alt_letter_scan(static_cast<char>('a' + (k - SDLK_a))));
        }
        return {};
    }
    if (alt && !ctrl && k >= SDLK_0 && k <= SDLK_9) {
        text_follows = true;
        return extended_key(alt_digit_scan(static_cast<int>(k - SDLK_0)));
    }
    if (ctrl && !alt) {
        // Ctrl+[ gives the same byte as Escape.
        if (k == SDLK_LEFTBRACKET) return "\x1b";
        if (k == SDLK_BACKSLASH) return "\x1c";
        if (k == SDLK_RIGHTBRACKET) return "\x1d";
    }
    return {};
}

// The UTF-8 text is decoded one code point at a time. A code point for which pc_char returns 0
// adds nothing.
std::string dos_text(const char* utf8) {
    std::string out;
    std::string_view rest(utf8);
    while (!rest.empty()) {
        char32_t cp = 0;
        const std::size_t n = utf8_decode(rest, cp);
        // A malformed byte is passed over; the next one may start a character.
        rest.remove_prefix(n == 0 ? 1 : n);
        if (const unsigned char c = pc_char(cp)) out += static_cast<char>(c);
    }
    return out;
}

} // namespace platform::detail
