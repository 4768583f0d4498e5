// The studio's frame: start-up, the key loop, the status row, and the small
// interactions every command shares (a click, a box, a Y/N question).
#include "studio/studio.h"

#include <algorithm>
#include <array>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"
#include "platform/window.h"
#include "shapes/shapetools.h"
#include "studio/fonts.h"
#include "studio/keymap.h"
#include "studio/statusrow.h"

namespace studio {

using namespace luminar;

namespace {

constexpr int kEsc = 27;
constexpr int kCtrlZ = 26;                 // the same command as U
constexpr std::size_t kStatusColumns = 38; // the last two cells show the colours
constexpr double kChordWindow = 0.06;      // seconds between the presses of "both"

// Mono patterns (8 rows, bit 7 left) and 8 x 8 colour tiles for the
// pattern and tile fills.
constexpr std::array<std::array<u8, 8>, 4> kPatterns = {{
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, // checks
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, // bricks
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, // diagonal
    {0x00, 0x66, 0x66, 0x00, 0x00, 0x66, 0x66, 0x00}, // dots
}};

std::array<u8, 64> make_tile(int n) {
    std::array<u8, 64> t{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            int c = 0;
            switch (n) {
            case 0:
                c = ((x / 4 + y / 4) % 2) ? 4 : 14;
                break; // red and yellow checks
            case 1:
                c = 32 + (x + y) % 8;
                break; // rainbow diagonal
            case 2:
                c = (x == 0 || y == 0) ? 8 : 7;
                break; // grey grid
            default:
                c = (x - 3) * (x - 4) + (y - 3) * (y - 4) < 8 ? 9 : 1; // blue spots
            }
            t[static_cast<std::size_t>(y * 8 + x)] = static_cast<u8>(c);
        }
    return t;
}

void load_patterns() {
    for (i16 n = 0; n < 4; ++n) {
        loadpat(n, kPatterns[static_cast<std::size_t>(n)]);
        loadtile(n, make_tile(n));
    }
    std::array<u8, 256> big{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = x - 8, dy = y - 8;
            big[static_cast<std::size_t>(y * 16 + x)] =
                static_cast<u8>(dx * dx + dy * dy < 40 ? 40 + (dx * dx + dy * dy) / 3 : 1);
        }
    loadbigtile(big);
    selpat(0);
    seltile(0);
}

std::string_view fill_name(Fill f) {
    switch (f) {
    case Fill::solid:
        return "Solid";
    case Fill::pattern:
        return "Pat";
    case Fill::tile:
        return "Tile";
    case Fill::bigtile:
        return "BigTile";
    case Fill::grad_vertical:
        return "Grad-V";
    case Fill::grad_radial:
        return "Grad-R";
    case Fill::grad_horizontal:
        return "Grad-H";
    }
    return "";
}

bool is_gradient(Fill f) {
    return f == Fill::grad_vertical || f == Fill::grad_radial || f == Fill::grad_horizontal;
}

// Keeps the drawing context's colours and write mode across interface drawing.
struct ContextGuard {
    i16 fg = getfgd(), bg = getbkg(), mode = getmode();
    ~ContextGuard() {
        setfgd(fg);
        setbkg(bg);
        setmode(mode);
    }
};

} // namespace

fillinfo fill_record(const Settings& s) {
    fillinfo f;
    switch (s.fill) {
    case Fill::solid:
        f.filltype = 0;
        break;
    case Fill::pattern:
        f.filltype = 1;
        break;
    case Fill::tile:
        f.filltype = 2;
        break;
    case Fill::bigtile:
        f.filltype = 3;
        break;
    case Fill::grad_vertical:
        f.filltype = -1, f.direction = 0;
        break;
    case Fill::grad_radial:
        f.filltype = -1, f.direction = 1;
        break;
    case Fill::grad_horizontal:
        f.filltype = -1, f.direction = 2;
        break;
    }
    if (f.filltype == -1) {
        f.dither = s.dither ? -1 : 0;
        f.reverse = s.reverse ? -1 : 0;
    }
    return f;
}

Studio::Studio() {
    if (!platform::set_graphics_mode())
        throw platform::PlatformError("the 320 x 200 x 256 colour mode is not available");
    i16 status = 0, buttons = 0;
    mreset(status, buttons);
    mouse_ = status != 0;
    // Two presses of a person's "both buttons" come tens of milliseconds
    // apart: within the chord window they count as one press of both.
    platform::mouse_set_chord_window(kChordWindow);
    setmode(0);
    // Rubber bands, the editor's grid and the cell cursors are drawn in
    // exclusive-or colour 255, which the standard palette leaves black:
    // invisible on a black canvas. The studio starts with entry 255 white.
    setrgb(255, 63, 63, 63);
    load_patterns();
    fonts_ = 1u | load_fonts(font_directory());
    if (!mouse_) message("No mouse found: the mouse tools do nothing");
    draw_status();
    baseline_ = canvas_.snapshot();
}

void Studio::run() {
    // Closing the window asks about unsaved changes instead of ending at once.
    platform::set_close_asks(true);
    platform::set_periodic_task(1.0, [this] { tool_tick(); });
    bool offered = false;
    while (true) {
        try {
            if (!offered) {
                offered = true;
                offer_recovery();
            }
            mshow();
            while (true) {
                const std::string key = platform::inkey();
                if (key.empty()) {
                    if (middle_button()) {
                        // The middle button opens the tool panel as Tab does.
                        mhide();
                        const bool go_on = run_command("\t");
                        mshow();
                        if (!go_on) break;
                        continue;
                    }
                    keep_recovery(false);
                    platform::wait_retrace();
                    continue;
                }
                mhide();
                const bool go_on = run_command(key);
                mshow();
                if (!go_on) break;
            }
            mhide();
            end_cleanly();
            break;
        } catch (const platform::QuitRequested&) {
            // The window was closed or the script ended. The question is
            // asked after the handler: its waits run outside any catch
            // block (a backend may suspend the program while it waits).
        }
        settle_cursor();
        bool ended = false;
        if (!platform::quit_final()) {
            try {
                if (!close_requested()) continue;
                end_cleanly();
                ended = true;
            } catch (const platform::QuitRequested&) {
                // Ended for good while asking.
            }
        }
        if (!ended) ended_for_good();
        break;
    }
    platform::set_periodic_task(0, {});
    platform::set_close_asks(false);
}

bool Studio::middle_button() {
    if (!mouse_) return false;
    i16 b = 0, x = 0, y = 0;
    mget(b, x, y);
    if ((b & 4) == 0) return false;
    mwait();
    return true;
}

bool Studio::run_command(const std::string& key) {
    bool go_on = dispatch(key);
    while (go_on && !queued_key_.empty()) {
        const std::string next = std::move(queued_key_);
        queued_key_.clear();
        go_on = dispatch(next);
    }
    queued_key_.clear();
    return go_on;
}

bool Studio::dispatch(const std::string& key) {
    int code = keycode(key);
    if (code < 0) return true;
    if (code == kCtrlZ) code = 'u';
    pending_message_.clear();
    if (code == kEsc) {
        const Snapshot before = canvas_.snapshot();
        bool quit = false;
        try {
            quit = confirm("Quit LUMINAR Studio? (Y/N)") && settle_unsaved();
        } catch (const platform::QuitRequested&) {
            restore_quietly(before); // the save prompt's listing goes
            throw;
        }
        draw_status();
        return !quit;
    }
    const KeyBinding* b = find_binding(code);
    if (b == nullptr || b->run == nullptr) {
        platform::beep();
        message("That key does nothing here: F1 shows the keys");
        return true;
    }
    // A failure that no command caught (a listing, a prompt) still only
    // costs the command: the canvas goes back and the message shows.
    const Snapshot before = canvas_.snapshot();
    running_ = code;
    try {
        b->run(*this);
    } catch (const platform::PlatformError& e) {
        canvas_.restore(before);
        message(e.what());
    } catch (const platform::QuitRequested&) {
        running_ = -1;
        interrupted(code, before);
        throw;
    }
    running_ = -1;
    setmode(0);
    after_command(code, before);
    draw_status();
    return true;
}

void Studio::message(std::string_view text) {
    pending_message_ = std::string(text);
    messages_.push_back(pending_message_);
    platform::trace("studio: " + pending_message_);
    draw_status();
}

std::string Studio::status_text() const {
    static constexpr std::array<std::string_view, 4> style = {"?", "Out", "Fil", "F+O"};
    static constexpr std::array<std::string_view, 4> brush = {"pixel", "square", "disc", "block"};
    std::string s = "F1 help  ";
    s += style[static_cast<std::size_t>(settings_.style & 3)];
    s += ' ';
    s += fill_name(settings_.fill);
    if (settings_.fill == Fill::pattern || settings_.fill == Fill::tile)
        s += std::to_string(settings_.pattern);
    if (is_gradient(settings_.fill)) {
        if (settings_.dither) s += " dith";
        if (settings_.reverse) s += " rev";
    }
    s += ' ';
    s += brush[static_cast<std::size_t>(settings_.brush & 3)];
    s += settings_.poly_drag ? " drag" : " click";
    return s;
}

void Studio::draw_status() {
    std::string text = pending_message_.empty() ? status_text() : pending_message_;
    // A message longer than the row takes the row above it too, broken
    // at a space where it can be.
    std::string second;
    if (text.size() > kStatusColumns) {
        std::size_t cut = text.rfind(' ', kStatusColumns);
        if (cut == std::string::npos || cut < 20) cut = kStatusColumns;
        second = text.substr(cut + (text[cut] == ' ' ? 1 : 0));
        text.resize(cut);
        if (second.size() > kStatusColumns) second.resize(kStatusColumns);
    }
    const int top = second.empty() ? kStripTop : kStripTop - 8;
    if (canvas_.status_shown() && canvas_.covered_top() != top) canvas_.uncover();
    if (!canvas_.status_shown()) canvas_.cover(top);
    const ContextGuard keep;
    const UiColours ui = ui_colours();
    setmode(0);
    rectangle(0, top, 319, 199, static_cast<i16>(ui.back), 0, 2);
    setfgd(static_cast<i16>(ui.text));
    setbkg(static_cast<i16>(ui.back));
    if (second.empty()) {
        if (!text.empty()) gprt(kStatusRow, 1, text);
    } else {
        gprt(kStatusRow - 1, 1, text);
        if (!second.empty()) gprt(kStatusRow, 1, second);
    }
    // Swatches of the drawing colours in the last two cells, framed.
    rectangle(304, kStripTop, 311, 199, keep.fg, static_cast<i16>(ui.text), 3);
    rectangle(312, kStripTop, 319, 199, keep.bg, static_cast<i16>(ui.text), 3);
}

void Studio::guarded(const std::function<void()>& body, std::string_view failed) {
    const Snapshot before = canvas_.snapshot();
    canvas_.uncover();
    try {
        body();
    } catch (const platform::PlatformError& e) {
        canvas_.restore(before);
        setmode(0);
        message(std::string(failed) + e.what());
    }
}

bool Studio::pick_point(std::string_view hint, i16& x, i16& y) {
    pending_message_ = std::string(hint);
    draw_status();
    pending_message_.clear();
    mshow();
    bool ok = false;
    while (true) {
        const std::string k = platform::inkey();
        if (keycode(k) == kEsc) break;
        if (!k.empty()) platform::beep();
        i16 b = 0;
        mget(b, x, y);
        if (b != 0) {
            mwait();
            ok = b == 1;
            break;
        }
        if (!mouse_) break;
        platform::wait_retrace();
    }
    mhide();
    return ok;
}

bool Studio::pick_box(std::string_view hint, i16& x, i16& y, i16& w, i16& h) {
    pending_message_ = std::string(hint);
    draw_status();
    pending_message_.clear();
    if (!mouse_) return false;
    const EscapeEnds escape_cancels;
    i16 b = 0;
    mget(b, x, y);
    mwait();
    boxdrag(b, x, y, w, h, 0);
    mwait();
    setmode(0);
    return b == 1;
}

bool Studio::confirm(std::string_view question) {
    return ask_yes_no_esc(question) == 'y';
}

} // namespace studio
