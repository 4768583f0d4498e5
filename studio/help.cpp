// F1: the key map on screen, page by page; the canvas comes back after.
#include <string>

#include "core/core.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "studio/keymap.h"
#include "studio/studio.h"

namespace studio {

using namespace luminar;

namespace {

constexpr std::size_t kPerPage = 21;

// Waits for a key; true unless it was Esc.
bool wait_key() {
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
        const auto keys = keymap();
        const std::size_t pages = (keys.size() + kPerPage - 1) / kPerPage;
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
            for (std::size_t i = 0; i < kPerPage && page * kPerPage + i < keys.size(); ++i) {
                const KeyBinding& b = keys[page * kPerPage + i];
                const int row = static_cast<int>(i) + 3;
                // The key in the accent colour, then what it does.
                setfgd(static_cast<i16>(ui.accent));
                gprt(row, 2, b.label);
                setfgd(static_cast<i16>(ui.text));
                gprt(row, 9, std::string(b.what));
            }
            gprt(24, 1, "Mouse tools: left draws, both end them");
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
