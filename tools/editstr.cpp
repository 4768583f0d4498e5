// cellkey and editstr: the cell cursor and the one-line field editor.
#include "tools/editstr.h"

#include "core/core.h"
#include "devices/devices.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "shapes/shapes.h"

#include <string_view>

namespace luminar {

namespace {

// cellkey returns this in place of a key when a mouse state above 1 is read.
constexpr char kEscape = 27;
constexpr i16 kCellColour = 7; // combined with the cell by exclusive-or

// Drawn in write mode 3, so a second call on the same cell removes the mark.
void markcell(int x, int y, int cw, int ch) {
    rectangle(x, y, x + cw - 1, y + ch - 1, kCellColour, kCellColour, 2);
}

// The end-of-field signal: 100 Hz for two clock ticks.
void endtone() {
    platform::tone(100, 2);
}

bool extended(const std::string& key, unsigned char code) {
    return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == code;
}

bool plain(const std::string& key, char c) {
    return key.size() == 1 && key[0] == c;
}

} // namespace

std::string cellkey(const i16& row, const i16& col, const i16& cw, const i16& ch) {
    const i16 saved = getmode();
    setmode(3);
    // Cells are 1-based: row 3, column 5 of 8 x 8 cells starts at pixel (32, 16).
    const int x = (col - 1) * cw, y = (row - 1) * ch;
    markcell(x, y, cw, ch);
    std::string key;
    i16 buttons = 0, mx = 0, my = 0;
    // Keyboard and mouse are polled together; the left button alone (state 1) does not end the
    // wait, and a mouse state above 1 wins over a key read in the same pass.
    do {
        key = platform::inkey();
        mget(buttons, mx, my);
    } while (key.empty() && buttons <= 1);
    if (buttons > 1) key = std::string(1, kEscape);
    markcell(x, y, cw, ch);
    setmode(saved);
    return key;
}

void editstr(i16& exitcode, const i16& row, const i16& col, std::string& text) {
    const int oldrow = platform::csrlin(), oldcol = platform::pos();
    exitcode = 0;
    bool insert = false;
    // pos is the 1-based cursor place, kept within 1..len by redraw; len stays fixed because every
    // edit keeps the text's length.
    int pos = 1;
    const int len = static_cast<int>(text.size());
    if (len == 0) {
        platform::beep();
        return;
    }
    auto redraw = [&] {
        // Overwriting the last character moves pos to len + 1; with length 5, typing at 5 leaves
        // the cursor at 5.
        if (pos > len) pos = len;
        platform::locate(row, col);
        platform::print(text, false);
        platform::locate(row, col + pos - 1);
    };
    redraw();
    while (exitcode == 0) {
        const std::string key = cellkey(row, static_cast<i16>(col + pos - 1), 8, 8);
        namespace sc = platform::scan;
        if (key.size() == 1 && key[0] >= ' ' && key[0] <= 'z') {
            if (insert) {
                // Inserting shifts the rest right and drops the last character, so the length
                // holds.
                text.insert(text.begin() + (pos - 1), key[0]);
                text.pop_back();
                if (pos < len) ++pos;
            } else {
                text[pos - 1] = key[0];
                ++pos;
            }
            redraw();
        } else if (extended(key, sc::Left) || plain(key, 8) || plain(key, 19)) {
            if (pos == 1) {
                endtone();
            } else {
                --pos;
                redraw();
            }
        } else if (extended(key, sc::Right) || plain(key, 4)) {
            if (pos >= len) {
                endtone();
            } else {
                ++pos;
                redraw();
            }
        } else if (extended(key, sc::CtrlRight)) {
            // Blanks from the cursor to the end: HELLO at position 3 becomes HE followed by three
            // blanks.
            text.replace(pos - 1, std::string::npos, len - pos + 1, ' ');
            redraw();
        } else if (extended(key, sc::CtrlLeft)) {
            // Drops the characters before the cursor and pads on the right: HELLO at position 3
            // becomes LLO and two blanks, cursor at 1.
            text = text.substr(pos - 1) + std::string(pos - 1, ' ');
            pos = 1;
            redraw();
        } else if (extended(key, sc::Insert)) {
            insert = !insert;
            redraw();
        } else if (extended(key, sc::Delete)) {
            // At the last place only that character is blanked; elsewhere the tail moves left and
            // a blank fills the end.
            if (pos >= len) {
                text[len - 1] = ' ';
                pos = len;
            } else {
                text.erase(pos - 1, 1);
                text.push_back(' ');
            }
            redraw();
        } else if (plain(key, '\r') || extended(key, sc::PageDown)) {
            exitcode = kEditAccept;
        } else if (extended(key, sc::PageUp)) {
            exitcode = kEditPageUp;
        } else if (plain(key, kEscape)) {
            exitcode = kEditEscape;
        } else if (extended(key, sc::CtrlEnd)) {
            exitcode = kEditCtrlEnd;
        } else {
            platform::beep();
        }
    }
    platform::locate(oldrow, oldcol);
    platform::cursor_visible(false);
}

} // namespace luminar
