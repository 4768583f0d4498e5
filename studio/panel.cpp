// The tool panel: cells drawn over the canvas, which the studio keeps and
// puts back exactly when the panel closes.
#include "studio/panel.h"

#include <array>
#include <string>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "shapes/shapes.h"
#include "studio/canvas.h"
#include "studio/keymap.h"
#include "studio/statusrow.h"

namespace studio {

using namespace luminar;

namespace {

// Builds a two-byte key, a zero byte then the scan code. This is the form the function-key cells
// store, so their keys are never one character long.
std::string fkey(unsigned char scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

namespace sc = platform::scan;

// Five columns: tools, then styles and fills, options, colours and files.
const std::array kCells = {
    PanelCell{"Rect", "r", false},    PanelCell{"Round", "o", false},
    PanelCell{"Ellipse", "e", false}, PanelCell{"Free", "f", false},
    PanelCell{"Closed", "c", false},  PanelCell{"PolyFil", "p", false},
    PanelCell{"PolyPts", "k", false}, PanelCell{"PolyLin", "w", false},
    PanelCell{"Flood", "l", false},   PanelCell{"Paint", "a", false},
    PanelCell{"Spray", "s", false},   PanelCell{"SprRamp", "z", false},
    PanelCell{"Text", "t", false},    PanelCell{"Block", "i", false},
    PanelCell{"Stretch", "y", false}, PanelCell{"Outline", "1", true},
    PanelCell{"Filled", "2", true},   PanelCell{"Fil+Out", "3", true},
    PanelCell{"Solid", "4", true},    PanelCell{"Pattern", "5", true},
    PanelCell{"Tile", "6", true},     PanelCell{"BigTile", "7", true},
    PanelCell{"Grad V", "8", true},   PanelCell{"Grad R", "9", true},
    PanelCell{"Grad H", "0", true},   PanelCell{"NextPat", "n", true},
    PanelCell{"Brush", "b", true},    PanelCell{"PolyDrg", "m", true},
    PanelCell{"Dither", "h", true},   PanelCell{"Reverse", "v", true},
    PanelCell{"Fgd", "q", false},     PanelCell{"Bkg", "q", false},
    PanelCell{"Swap", "x", true},     PanelCell{"Help", fkey(sc::F1), false},
    PanelCell{"Save", fkey(sc::F2), false},  PanelCell{"Load", fkey(sc::F3), false},
    PanelCell{"Clear", fkey(sc::F4), false}, PanelCell{"Design", fkey(sc::F5), false},
    PanelCell{"RunLay", fkey(sc::F6), false}, PanelCell{"Palette", fkey(sc::F10), false},
};

// Rows are rounded up: 40 cells over 5 columns give 8 rows, so the cells start at y 34 and the
// panel bottom is 34 + 8 * 16 + 9 = 171.
constexpr int kRows = (static_cast<int>(kCells.size()) + kPanelColumns - 1) / kPanelColumns;
constexpr int kCellsTop = kPanelTop + kPanelTitle;
constexpr int kPanelBottom = kCellsTop + kRows * kCellHeight + 9; // with the footer row

// Text at a pixel position in the built-in set, f on b.
void text_at(int x, int y, std::string_view text, int f, int b) {
    // The current font, its scales and both colours are saved first and put back at the end. That
    // keeps the caller's text settings, while each glyph here is drawn in font 0 at scale 1, 8
    // pixels apart.
    i16 font = 0, xs = 1, ys = 1;
    getfont(font, xs, ys);
    setfont(0, 1, 1);
    const i16 fg = getfgd(), bg = getbkg();
    setfgd(static_cast<i16>(f));
    setbkg(static_cast<i16>(b));
    for (const char c : text) {
        gchar(static_cast<i16>(x), static_cast<i16>(y), static_cast<unsigned char>(c));
        x += 8;
    }
    setfgd(fg);
    setbkg(bg);
    setfont(font, xs, ys);
}

// Whether a setting cell's choice is in force.
bool chosen(const PanelCell& c, const Settings& s) {
    // Only setting cells with a one-character key can be marked. Function-key cells have two-byte
    // keys and are never settings.
    if (!c.setting || c.key.size() != 1) return false;
    const char k = c.key[0];
    if (k >= '1' && k <= '3') return s.style == k - '0';
    // A fill key's position in this string is the fill number: '4' gives 0 and '0' gives 6. So
    // "Grad V" (key '8') is marked when the fill is 4.
    static constexpr std::string_view fills = "4567890";
    const auto f = fills.find(k);
    if (f != std::string_view::npos) return static_cast<int>(s.fill) == static_cast<int>(f);
    if (k == 'm') return s.poly_drag;
    if (k == 'h') return s.dither;
    if (k == 'v') return s.reverse;
    // The settings with keys 'n', 'b' and 'x' are never shown as in force.
    return false;
}

} // namespace

std::span<const PanelCell> panel_cells() {
    return kCells;
}

int panel_cell_at(int x, int y) {
    // Points right of the five columns (x 320 and up) or above the first cell row give -1.
    if (x < 0 || x >= kPanelColumns * kCellWidth || y < kCellsTop) return -1;
    // For example, (130, 60) gives row (60 - 34) / 16 = 1 and column 2, so n = 7, "PolyLin".
    const int row = (y - kCellsTop) / kCellHeight, col = x / kCellWidth;
    const int n = row * kPanelColumns + col;
    // Points in the footer or below it give a row of 8 or more and so -1. A row with fewer than
    // five cells also gives -1 past its last cell.
    return row < kRows && n < static_cast<int>(kCells.size()) ? n : -1;
}

void draw_panel(const Settings& s) {
    const UiColours ui = ui_colours();
    const i16 mode = getmode();
    // The drawing mode is set to 0 for the panel and put back at the end, leaving the caller's
    // mode as it was.
    setmode(0);
    rectangle(0, kPanelTop, 319, kPanelBottom, static_cast<i16>(ui.back),
              static_cast<i16>(ui.text), 3);
    text_at(4, kPanelTop + 2, "Tools and settings: click a cell", ui.text, ui.back);
    for (int n = 0; n < static_cast<int>(kCells.size()); ++n) {
        const PanelCell& c = kCells[static_cast<std::size_t>(n)];
        // Cells run row by row. Cell 12 is in column 2 and row 2, so it sits at x 128, y 34 + 32 =
        // 66.
        const int x = (n % kPanelColumns) * kCellWidth, y = kCellsTop + (n / kPanelColumns) * kCellHeight;
        const bool on = chosen(c, s);
        // A cell whose choice is in force is drawn inverted: its label in the back colour on the
        // accent colour.
        const int back = on ? ui.accent : ui.back, fore = on ? ui.back : ui.text;
        rectangle(x + 1, y + 1, x + kCellWidth - 2, y + kCellHeight - 2, static_cast<i16>(back),
                  static_cast<i16>(ui.text), 3);
        int tx = x + 4;
        if (c.label == "Fgd" || c.label == "Bkg") {
            // A swatch of the colour before its name.
            const i16 colour = c.label == "Fgd" ? getfgd() : getbkg();
            rectangle(x + 4, y + 4, x + 15, y + 11, colour, static_cast<i16>(ui.text), 3);
            tx = x + 20;
        }
        text_at(tx, y + 4, c.label, fore, back);
    }
    // The footer goes in the 9 pixel rows added below the last cell row.
    text_at(4, kPanelBottom - 8, "Tab, Esc or right button: close", ui.text, ui.back);
    setmode(mode);
}

} // namespace studio

namespace studio {

void Studio::cmd_panel() {
    std::string chosen;
    guarded([&] {
        // The snapshot is taken before the panel is drawn, so the restore below puts back the
        // canvas under the panel.
        const Snapshot before = canvas_.snapshot();
        // The status row lives until the end of this lambda. Its destructor clears the overlay and
        // drops any keys still waiting.
        const ToolStatus status(hint::panel, false);
        draw_panel(settings_);
        mshow();
        mwait();
        while (true) {
            const std::string k = platform::inkey();
            const int code = keycode(k);
            // Esc or Tab closes the panel and leaves chosen empty, so no command follows.
            if (code == 27 || code == '\t') break;
            if (!k.empty()) {
                // Any other key closes the panel and runs as a command.
                chosen = k;
                break;
            }
            i16 b = 0, x = 0, y = 0;
            mget(b, x, y);
            if (b == 0) {
                // Without a mouse, the first poll that finds neither a key nor a button closes the
                // panel. With a mouse, polling waits one retrace each time.
                if (!mouse_) break;
                platform::wait_retrace();
                continue;
            }
            mwait();
            // Only the left button picks a cell; any other button closes the panel.
            const int n = b == 1 ? panel_cell_at(x, y) : -1;
            if (n < 0) break; // right or middle button, or outside the cells
            const PanelCell& c = panel_cells()[static_cast<std::size_t>(n)];
            // A tool or command cell only records its key here; it runs after the canvas is put
            // back.
            if (!c.setting) {
                chosen = c.key;
                break;
            }
            mhide();
            // A setting cell runs its key's binding at once. The panel is then drawn again so the
            // marks show the new settings, with the pointer hidden while it draws.
            if (const KeyBinding* kb = find_binding(keycode(c.key)); kb && kb->run) kb->run(*this);
            draw_panel(settings_);
            mshow();
        }
        // The pointer is hidden before the restore so that it is not copied into the restored
        // pixels.
        mhide();
        canvas_.restore(before);
    });
    // The chosen command runs once the panel has closed, as a command of
    // its own (one undo step, its own status).
    queued_key_ = chosen;
}

} // namespace studio
