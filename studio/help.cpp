// F1: the key map on screen, page by page; the canvas comes back after.
#include <string>
#include <string_view>
#include <vector>

#include "core/core.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "studio/keymap.h"
#include "studio/studio.h"

namespace studio {

using namespace luminar;

namespace {

// Help text fills rows 3 to 24, with the page title on row 1 and the key prompt on row 25. The
// page count is a ceiling division, so 47 lines give (47 + 21) / 22 = 3 pages, and the last page
// holds 3 lines.
constexpr std::size_t kPerPage = 22; // text rows 3..24

// One help line: a key or gesture in the accent colour, then what it does.
struct Line {
    std::string_view label, what;
};

// Builds the pages from the same tables the key dispatch uses: every binding in table order, then
// a blank line, then a heading, then every gesture.
std::vector<Line> help_lines() {
    std::vector<Line> lines;
    for (const KeyBinding& b : keymap())
        lines.push_back({b.label, b.what});
    lines.push_back({"", ""});
    lines.push_back({"Mouse", "and keys inside the tools:"});
    for (const Gesture& g : gestures())
        lines.push_back({g.label, g.what});
    return lines;
}

// Waits for a key; true unless it was Esc.
bool wait_key() {
    // Polls without blocking. An empty inkey result means no key yet, so it waits one display
    // retrace before trying again.
    while (true) {
        const std::string k = platform::inkey();
        if (!k.empty()) return keycode(k) != 27;
        platform::wait_retrace();
    }
}

} // namespace

void Studio::cmd_help() {
    guarded([&] {
        const Snapshot before = canvas_.snapshot();
        const std::vector<Line> lines = help_lines();
        const std::size_t pages = (lines.size() + kPerPage - 1) / kPerPage;
        // The caller's colours are saved here and put back after the loop, even when Esc leaves
        // early, so the canvas keeps its colour choice after the help.
        const i16 fg = getfgd(), bg = getbkg();
        const UiColours ui = ui_colours();
        setfgd(static_cast<i16>(ui.text));
        setbkg(static_cast<i16>(ui.back));
        for (std::size_t page = 0; page < pages; ++page) {
            setmode(0);
            rectangle(0, 0, 319, 199, static_cast<i16>(ui.back), 0, 2);
            gprt(1, 1,
                 "LUMINAR Studio keys  (page " + std::to_string(page + 1) + " of " +
                     std::to_string(pages) + ")");
            for (std::size_t i = 0; i < kPerPage && page * kPerPage + i < lines.size(); ++i) {
                const Line& l = lines[page * kPerPage + i];
                const int row = static_cast<int>(i) + 3;
                setfgd(static_cast<i16>(ui.accent));
                if (!l.label.empty()) gprt(row, 2, l.label);
                setfgd(static_cast<i16>(ui.text));
                if (!l.what.empty()) gprt(row, 9, l.what);
            }
            gprt(25, 1,
                 page + 1 < pages ? "Any key: next page   Esc: back"
                                  : "Any key: back to the canvas");
            if (!wait_key()) break;
        }
        setfgd(fg);
        setbkg(bg);
        canvas_.restore(before);
    });
}

} // namespace studio
