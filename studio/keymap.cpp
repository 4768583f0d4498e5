/*
 * Holds the studio's key table and mouse-gesture table, and turns inkey() strings into key
 * numbers. The dispatch looks entries up with find_binding, the F1 help walks keymap() and
 * gestures() page by page, and --help prints keymap_text(), so editing kBindings changes all three
 * at once. Table order is the help's order. find_binding returns the first entry that matches, so
 * if a key is bound twice, only the earlier command runs.
 */
#include "studio/keymap.h"

#include <array>

#include "platform/keyboard.h"
#include "studio/studio.h"

namespace studio {

namespace sc = platform::scan;

// An extended key arrives as a NUL byte followed by its scan code, so NUL then byte 59 gives 256 +
// 59 = 315. Any other key is its first byte, read as unsigned so that bytes 128..255 stay
// positive. A lone NUL gives 0, and "" gives -1.
int keycode(const std::string& key) {
    if (key.empty()) return -1;
    if (key.size() >= 2 && key[0] == '\0') return ext(static_cast<unsigned char>(key[1]));
    return static_cast<unsigned char>(key[0]);
}

namespace {

constexpr int kEsc = 27;

const std::array kBindings = {
    KeyBinding{ext(sc::F1), -1, "F1", "this help", [](Studio& s) { s.cmd_help(); }},
    KeyBinding{'r', 'R', "R", "rectangles (style, fill)", [](Studio& s) { s.cmd_rect(); }},
    KeyBinding{'o', 'O', "O", "rounded rects (style, fill)",
               [](Studio& s) { s.cmd_round(); }},
    KeyBinding{'e', 'E', "E", "ellipses (style, fill)", [](Studio& s) { s.cmd_ellipse(); }},
    KeyBinding{'f', 'F', "F", "freehand lines", [](Studio& s) { s.cmd_freehand(); }},
    KeyBinding{'c', 'C', "C", "closed freehand shapes", [](Studio& s) { s.cmd_freeshape(); }},
    KeyBinding{'p', 'P', "P", "polygon filled with the fill", [](Studio& s) { s.cmd_polyfill(); }},
    KeyBinding{'k', 'K', "K", "polygon as edge points", [](Studio& s) { s.cmd_polypoints(); }},
    KeyBinding{'w', 'W', "W", "polygon outline with brush", [](Studio& s) { s.cmd_polybrush(); }},
    KeyBinding{'m', 'M', "M", "polygons: clicked / dragged", [](Studio& s) { s.cmd_polymode(); }},
    KeyBinding{'b', 'B', "B", "brush: pixel square disc block", [](Studio& s) { s.cmd_brush(); }},
    KeyBinding{'l', 'L', "L", "flood the clicked colour", [](Studio& s) { s.cmd_flood(); }},
    KeyBinding{'a', 'A', "A", "paint up to background colr", [](Studio& s) { s.cmd_paint(); }},
    KeyBinding{'s', 'S', "S", "spray in foreground colour", [](Studio& s) { s.cmd_spray_fg(); }},
    KeyBinding{'z', 'Z', "Z", "spray the colour ramp", [](Studio& s) { s.cmd_spray_ramp(); }},
    KeyBinding{'t', 'T', "T", "type text (F1-F5 fonts)", [](Studio& s) { s.cmd_type(); }},
    KeyBinding{'q', 'Q', "Q", "colour panel: L fgd, R bkg", [](Studio& s) { s.cmd_colours(); }},
    KeyBinding{'x', 'X', "X", "swap fgd and bkg colours", [](Studio& s) { s.cmd_swap_colours(); }},
    KeyBinding{'1', -1, "1", "style: outline", [](Studio& s) { s.cmd_style(1); }},
    KeyBinding{'2', -1, "2", "style: filled", [](Studio& s) { s.cmd_style(2); }},
    KeyBinding{'3', -1, "3", "style: filled and outlined", [](Studio& s) { s.cmd_style(3); }},
    KeyBinding{'4', -1, "4", "fill: solid", [](Studio& s) { s.cmd_fill(Fill::solid); }},
    KeyBinding{'5', -1, "5", "fill: mono pattern", [](Studio& s) { s.cmd_fill(Fill::pattern); }},
    KeyBinding{'6', -1, "6", "fill: colour tile", [](Studio& s) { s.cmd_fill(Fill::tile); }},
    KeyBinding{'7', -1, "7", "fill: big tile", [](Studio& s) { s.cmd_fill(Fill::bigtile); }},
    KeyBinding{'8', -1, "8", "fill: vertical gradient",
               [](Studio& s) { s.cmd_fill(Fill::grad_vertical); }},
    KeyBinding{'9', -1, "9", "fill: radial gradient",
               [](Studio& s) { s.cmd_fill(Fill::grad_radial); }},
    KeyBinding{'0', -1, "0", "fill: horizontal gradient",
               [](Studio& s) { s.cmd_fill(Fill::grad_horizontal); }},
    KeyBinding{'n', 'N', "N", "next pattern / tile (0-3)", [](Studio& s) { s.cmd_next_pattern(); }},
    KeyBinding{'h', 'H', "H", "gradient dither on / off", [](Studio& s) { s.cmd_dither(); }},
    KeyBinding{'v', 'V', "V", "gradient reverse on / off", [](Studio& s) { s.cmd_reverse(); }},
    KeyBinding{'i', 'I', "I", "cut a block, edit, put back", [](Studio& s) { s.cmd_edit_block(); }},
    KeyBinding{'y', 'Y', "Y", "stretch a block onto a box",
               [](Studio& s) { s.cmd_stretch_block(); }},
    KeyBinding{ext(sc::F2), -1, "F2", "save the canvas as PCX", [](Studio& s) { s.cmd_save(); }},
    KeyBinding{ext(sc::F3), -1, "F3", "load a PCX file", [](Studio& s) { s.cmd_load(); }},
    KeyBinding{ext(sc::F4), -1, "F4", "clear the canvas", [](Studio& s) { s.cmd_clear(); }},
    KeyBinding{ext(sc::F5), -1, "F5", "layout designer", [](Studio& s) { s.cmd_layout(); }},
    KeyBinding{ext(sc::F6), -1, "F6", "run a layout file", [](Studio& s) { s.cmd_run_layout(); }},
    KeyBinding{ext(sc::F8), -1, "F8", "palette step (fgd..bkg)",
               [](Studio& s) { s.cmd_palstep(); }},
    KeyBinding{ext(sc::F9), -1, "F9", "palette cycle until a key",
               [](Studio& s) { s.cmd_palcycle(); }},
    KeyBinding{ext(sc::F10), -1, "F10", "grey palette", [](Studio& s) { s.cmd_greypal(); }},
    KeyBinding{ext(sc::ShiftF1 + 9), -1, "Sh-F10", "palette back as it was",
               [](Studio& s) { s.cmd_palrestore(); }},
    KeyBinding{'u', 'U', "U ^Z", "undo (Ctrl+Z too)", [](Studio& s) { s.cmd_undo(); }},
    KeyBinding{25, -1, "^Y", "redo what was undone", [](Studio& s) { s.cmd_redo(); }},

    KeyBinding{'\t', -1, "Tab", "tool panel (or middle button)",
               [](Studio& s) { s.cmd_panel(); }},
    KeyBinding{kEsc, -1, "Esc", "quit (asks first)", nullptr},
};

// An empty label continues the previous entry's text on a new line, as with the M hint after
// "Poly".
const std::array kGestures = {
    Gesture{"Left", "draw, place, pick, choose"},
    Gesture{"Right", "held and dragged: box size"},
    Gesture{"Both", "both buttons: end the tool"},
    Gesture{"Esc", "in a tool: ends it, as Both"},
    Gesture{"Middle", "the tool panel, as Tab"},
    Gesture{"Poly", "left: a corner, right: close;"},
    Gesture{"", "M: drag the edge instead"},
    Gesture{"Spray", "hold left: denser the longer"},
    Gesture{"Text", "click, type; Esc: a new place,"},
    Gesture{"", "right click ends; F1-F5 font,"},
    Gesture{"", "Shift/Ctrl+F1-F8 wider/taller"},
    Gesture{"Block", "left/right paint, click the"},
    Gesture{"", "preview: left keeps, right not"},
};

} // namespace

// Both accessors return views of static tables, so the spans stay valid for the whole run.
std::span<const Gesture> gestures() {
    return kGestures;
}

std::span<const KeyBinding> keymap() {
    return kBindings;
}

// Scans the whole table in order and matches either key field; an unknown key gives nullptr.
const KeyBinding* find_binding(int key) {
    for (const auto& b : kBindings)
        if (b.key == key || b.key2 == key) return &b;
    return nullptr;
}

// Each label is padded or cut to exactly 8 columns with resize, so "F1" becomes "F1" plus six
// spaces, and the descriptions line up after a two-space indent.
std::string keymap_text() {
    std::string out;
    for (const auto& b : kBindings) {
        std::string label(b.label);
        label.resize(8, ' ');
        out += "  " + label + std::string(b.what) + "\n";
    }
    // Here the gestures follow a single heading line, while the F1 screen puts a blank line before
    // its heading.
    out += "  Mouse and keys inside the tools:\n";
    for (const auto& g : kGestures) {
        std::string label(g.label);
        label.resize(8, ' ');
        out += "  " + label + std::string(g.what) + "\n";
    }
    return out;
}

} // namespace studio
