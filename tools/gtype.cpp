// gtype: the text typing tool.
#include "tools/gtype.h"

#include "core/core.h"
#include "devices/devices.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "tools/editstr.h"

#include <string>

namespace luminar {

namespace {

constexpr char kEscape = 27;
// The screen size in pixels that bounds the cell grid in wrap.
constexpr int kWidth = 320, kHeight = 200;

// Cursor state: col and row are 1-based cell numbers on a grid of cw x ch pixels. font, xs and ys
// are the current font and scales.
struct typing {
    i16 font = 0, xs = 1, ys = 1;
    i16 cw = 8, ch = 8;
    i16 col = 1, row = 1;

    // Font 1 is 4 pixels wide per x-scale step; every other font is 8. So xs = 3 gives 12, or 24
    // for the other fonts.
    i16 cellwidth() const { return static_cast<i16>(font == 1 ? 4 * xs : 8 * xs); }

    // Keeps the cursor on the pixel where its cell starts after a change
    // of the cell size.
    void regrid(i16 newcw, i16 newch) {
        // For example, col 5 at cw 8 starts at pixel 32. With a new cw of 12, col becomes 32 / 12
        // + 1 = 3, the cell that holds pixel 32.
        const int px = (col - 1) * cw, py = (row - 1) * ch;
        cw = newcw;
        ch = newch;
        col = static_cast<i16>(px / cw + 1);
        row = static_cast<i16>(py / ch + 1);
    }

    void wrap() {
        // With cw 24 there are 320 / 24 = 13 columns. The column is wrapped first, so stepping
        // left off row 1 moves up to row 0, which then wraps to the last row.
        const int maxcol = kWidth / cw, maxrow = kHeight / ch;
        if (col < 1) {
            col = static_cast<i16>(maxcol);
            --row;
        }
        if (col > maxcol) {
            col = 1;
            ++row;
        }
        if (row < 1) row = static_cast<i16>(maxrow);
        if (row > maxrow) row = 1;
    }

    void glyph(int code) {
        gchar(static_cast<i16>((col - 1) * cw), static_cast<i16>((row - 1) * ch),
              static_cast<i16>(code));
        ++col;
    }

    // Acts on one key; false for Esc.
    bool act(const std::string& key) {
        namespace sc = platform::scan;
        // An extended key arrives as a zero byte followed by its scan code.
        if (key.size() == 2 && key[0] == '\0') {
            const int code = static_cast<unsigned char>(key[1]);
            if (code == sc::Left)
                --col;
            else if (code == sc::Right)
                ++col;
            else if (code == sc::Down)
                ++row;
            else if (code == sc::Up)
                --row;
            else if (code >= sc::F1 && code <= sc::F7) {
                font = static_cast<i16>(code - sc::F1);
                i16 f = 0;
                // Reads the current scales back, so the new font keeps them. cw and ch are then
                // set directly, without regrid, so col and row keep their numbers.
                getfont(f, xs, ys);
                setfont(font, xs, ys);
                cw = cellwidth();
                ch = static_cast<i16>(8 * ys);
            } else if (code >= sc::ShiftF1 && code <= sc::ShiftF1 + 7) {
                // Shift+F1 gives x scale 1, up to Shift+F8 for scale 8. Ctrl+Fn sets the y scale
                // the same way.
                xs = static_cast<i16>(code - (sc::ShiftF1 - 1));
                regrid(cellwidth(), ch);
                setfont(font, xs, ys);
            } else if (code >= sc::CtrlF1 && code <= sc::CtrlF1 + 7) {
                ys = static_cast<i16>(code - (sc::CtrlF1 - 1));
                regrid(cw, static_cast<i16>(8 * ys));
                setfont(font, xs, ys);
            } else {
                // Any other extended key types glyph 0 and advances the cursor.
                glyph(0);
            }
        } else if (key.size() == 1 && key[0] == '\r') {
            col = 1;
            ++row;
        } else if (key.size() == 1 && key[0] == kEscape) {
            return false;
        } else {
            glyph(key.empty() ? 0 : static_cast<unsigned char>(key[0]));
        }
        wrap();
        return true;
    }
};

} // namespace

void gtype() {
    // The font is reset before the driver check, so it happens even when the tool then returns at
    // once.
    setfont(0, 1, 1);
    if (!platform::mouse_driver_present()) return;
    typing t;
    i16 buttons = 0, x = 0, y = 0;
    do {
        mshow();
        mwait();
        do {
            mget(buttons, x, y);
        } while (buttons == 0);
        mhide();
        if (buttons == 1) {
            // The clicked pixel picks the cell: x = 100 with cw 8 gives column 13.
            t.col = static_cast<i16>(x / t.cw + 1);
            t.row = static_cast<i16>(y / t.ch + 1);
            // Keys are read at the cursor cell until act sees Esc.
            while (t.act(cellkey(t.row, t.col, t.cw, t.ch))) {
            }
        }
    } while (buttons != 2 && buttons != 3);
}

} // namespace luminar
