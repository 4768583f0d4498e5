// Colour commands: the colour panel for the two drawing colours, and the
// palette tools (step, cycle, grey, and back to the palette from before).
#include <string>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/session.h"
#include "shapes/shapes.h"
#include "studio/keymap.h"
#include "studio/studio.h"
#include "tools/editimage.h"

namespace studio {

using namespace luminar;

namespace {

// 16 x 16 cells of 12 x 10 pixels in the middle of the screen.
constexpr palinfo kPanel = {64, 256, 24, 184, 16, 10, 16, 12};

// Draws text in the interface colours and then restores the context's foreground and background,
// so the chosen drawing colours are not disturbed.
void print_at(int row, int col, const std::string& text, const UiColours& ui) {
    const i16 fg = getfgd(), bg = getbkg();
    setfgd(static_cast<i16>(ui.text));
    setbkg(static_cast<i16>(ui.back));
    gprt(row, col, text);
    setfgd(fg);
    setbkg(bg);
}

// Pads on the left to three characters: 7 gives "  7".
std::string three(int v) {
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), ' ') + s;
}

// The panel with the chosen cells framed (foreground in the text colour,
// background in the accent colour), the swatches and the two numbers.
void show_choice(const UiColours& ui) {
    palgrid(kPanel);
    auto frame = [&](int c, int colour) {
        // Cell c sits in column c % cols and row c / cols; with 16 columns, cell 37 is column 5,
        // row 2.
        const int x = kPanel.x0 + (c % kPanel.cols) * kPanel.cw;
        const int y = kPanel.y0 + (c / kPanel.cols) * kPanel.ch;
        // Two frames, so that one of them shows on any cell.
        rectangle(x, y, x + kPanel.cw - 1, y + kPanel.ch - 1, static_cast<i16>(colour), 0, 1);
        rectangle(x + 1, y + 1, x + kPanel.cw - 2, y + kPanel.ch - 2, static_cast<i16>(ui.back), 0,
                  1);
    };
    // The background is framed first, so when both colours are the same cell the foreground's
    // frame is drawn over it.
    frame(getbkg(), ui.accent);
    frame(getfgd(), ui.text);
    showcolors(kPanel, getfgd(), getbkg());
    rectangle(kPanel.x0 - 9, kPanel.y0 - 1, kPanel.x0 - 1, kPanel.y1, static_cast<i16>(ui.text), 0,
              1);
    print_at(24, 9, "Foreground " + three(getfgd()) + "  Background " + three(getbkg()), ui);
}

} // namespace

void Studio::cmd_colours() {
    guarded([&] {
        // The snapshot is taken before the whole screen is filled with the back colour and is put
        // back at the end; the chosen colours stay set.
        const Snapshot before = canvas_.snapshot();
        const UiColours ui = ui_colours();
        // Write mode 0 for the panel, whatever mode the drawing tools left.
        setmode(0);
        rectangle(0, 0, 319, 199, static_cast<i16>(ui.back), 0, 2);
        print_at(1, 3, "Colours: left button = foreground", ui);
        print_at(2, 3, "right button = background", ui);
        print_at(25, 3, "Esc, Enter or a click outside: done", ui);
        show_choice(ui);
        mshow();
        while (true) {
            const std::string k = platform::inkey();
            const int code = keycode(k);
            // Esc (27) or Enter (13) ends the panel; any other key rings the bell and the loop
            // goes on.
            if (code == 27 || code == 13) break;
            if (!k.empty()) platform::beep();
            i16 b = 0, x = 0, y = 0;
            mget(b, x, y);
            if (b == 1 || b == 2) {
                if (x < kPanel.x0 || x >= kPanel.x1 || y < kPanel.y0 || y >= kPanel.y1) {
                    mwait();
                    break;
                }
                // Cell index is row * cols + column: a click 25 pixels below the panel top and 40
                // right of its left edge, in cells 12 wide and 10 high, gives row 2, column 3,
                // index 35.
                const i16 c = static_cast<i16>(((y - kPanel.y0) / kPanel.ch) * kPanel.cols +
                                               (x - kPanel.x0) / kPanel.cw);
                mhide();
                if (b == 1)
                    setfgd(c);
                else
                    setbkg(c);
                show_choice(ui);
                mshow();
            } else if (b != 0) {
                mwait();
            }
            // The retrace wait paces the loop; when headless it is skipped while a button is down.
            if (!platform::is_headless() || b == 0) platform::wait_retrace();
        }
        mhide();
        canvas_.restore(before);
    });
}

namespace {
std::string current_palette() {
    std::string pal(platform::kPaletteBytes, '\0');
    getpal(pal);
    return pal;
}
} // namespace

void Studio::cmd_palstep() {
    // The palette is saved only when nothing is saved yet, so after several palette tools
    // cmd_palrestore returns to the one from before the first.
    if (saved_palette_.empty()) saved_palette_ = current_palette();
    palstep();
}

void Studio::cmd_palcycle() {
    if (saved_palette_.empty()) saved_palette_ = current_palette();
    // The hint is set only for draw_status and cleared before palcycle runs, so it does not
    // outlast the cycling.
    pending_message_ = "Cycling fgd..bkg: a key or click stops";
    draw_status();
    pending_message_.clear();
    palcycle();
    mwait();
}

void Studio::cmd_greypal() {
    if (saved_palette_.empty()) saved_palette_ = current_palette();
    greypal();
    message("Grey palette (Shift+F10 puts it back)");
}

void Studio::cmd_palrestore() {
    if (saved_palette_.empty()) {
        message("The palette has not been changed");
        return;
    }
    setpal(saved_palette_);
    // Clearing marks the palette as unchanged again, so the next palette tool saves afresh.
    saved_palette_.clear();
    message("Palette put back");
}

} // namespace studio
