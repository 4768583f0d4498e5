// SDL key events to DOS keys.
#include "platform/sdl/sdl_keys.h"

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

// The navigation key a keypad key stands for without Num Lock, or 0.
SDL_Keycode keypad_nav(SDL_Keycode k) {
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

std::string dos_key(const SDL_Keysym& ks, bool& text_follows) {
    text_follows = false;
    const bool shift = ks.mod & KMOD_SHIFT;
    const bool ctrl = ks.mod & KMOD_CTRL;
    const bool alt = ks.mod & KMOD_LALT; // right Alt is often AltGr
    SDL_Keycode k = ks.sym;
    if (!(ks.mod & KMOD_NUM))
        if (SDL_Keycode nav = keypad_nav(k)) k = nav;
    if (k >= SDLK_F1 && k <= SDLK_F10) {
        int n = static_cast<int>(k - SDLK_F1);
        if (alt) return ext(scan::AltF1 + n);
        if (ctrl) return ext(scan::CtrlF1 + n);
        if (shift) return ext(scan::ShiftF1 + n);
        return ext(scan::F1 + n);
    }
    if (k == SDLK_F11) return ext(alt ? 139 : ctrl ? 137 : shift ? 135 : 133);
    switch (k) {
    case SDLK_HOME:
        return ext(ctrl ? scan::CtrlHome : scan::Home);
    case SDLK_END:
        return ext(ctrl ? scan::CtrlEnd : scan::End);
    case SDLK_PAGEUP:
        return ext(ctrl ? scan::CtrlPageUp : scan::PageUp);
    case SDLK_PAGEDOWN:
        return ext(ctrl ? scan::CtrlPageDown : scan::PageDown);
    case SDLK_LEFT:
        return ext(ctrl ? scan::CtrlLeft : scan::Left);
    case SDLK_RIGHT:
        return ext(ctrl ? scan::CtrlRight : scan::Right);
    case SDLK_UP:
        return ext(ctrl ? 141 : scan::Up);
    case SDLK_DOWN:
        return ext(ctrl ? 145 : scan::Down);
    case SDLK_INSERT:
        return ext(scan::Insert);
    case SDLK_DELETE:
        return ext(scan::Delete);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return ctrl ? "\n" : "\r";
    case SDLK_ESCAPE:
        return "\x1b";
    case SDLK_BACKSPACE:
        return ctrl ? "\x7f" : "\b";
    case SDLK_TAB:
        return shift ? ext(15) : "\t";
    default:
        break;
    }
    if (k >= SDLK_a && k <= SDLK_z) {
        if (ctrl && !alt) {
            text_follows = true;
            return std::string(1, static_cast<char>(k - SDLK_a + 1));
        }
        if (alt && !ctrl) {
            text_follows = true;
            return ext(kAltLetter[k - SDLK_a]);
        }
        return {};
    }
    if (alt && !ctrl && k >= SDLK_0 && k <= SDLK_9) {
        text_follows = true;
        return ext(k == SDLK_0 ? 129 : 120 + static_cast<int>(k - SDLK_1));
    }
    if (ctrl && !alt) {
        if (k == SDLK_LEFTBRACKET) return "\x1b";
        if (k == SDLK_BACKSLASH) return "\x1c";
        if (k == SDLK_RIGHTBRACKET) return "\x1d";
    }
    return {};
}

std::string dos_text(const char* utf8) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        char32_t cp = 0;
        int more = 0;
        if (*p < 0x80) {
            cp = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            more = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            more = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            more = 3;
        } else {
            ++p;
            continue;
        }
        ++p;
        for (int i = 0; i < more; ++i) {
            if ((*p & 0xC0) != 0x80) break;
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
        }
        if (cp >= 32 && cp < 127) {
            out += static_cast<char>(cp);
            continue;
        }
        for (int i = 0; i < 48; ++i)
            if (kUpper[i] == cp) out += static_cast<char>(128 + i);
    }
    return out;
}

} // namespace platform::detail
