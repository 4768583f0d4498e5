// Undo and redo: the step each command leaves, and what happens to the
// canvas when closing the window cuts a command short.
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/display.h"
#include "platform/mouse_counter.h"
#include "platform/window.h"
#include "studio/studio.h"

namespace studio {

using namespace luminar;

namespace {

constexpr int kCtrlY = 25;

// Puts a snapshot on the screen and in the colour table without waiting for
// the display (a session that has ended throws from every wait).
void put_back(const Snapshot& s) {
    if (s.pixels.size() == static_cast<std::size_t>(platform::kScreenBytes))
        std::memcpy(platform::screen(), s.pixels.data(), s.pixels.size());
    if (s.palette.size() == static_cast<std::size_t>(platform::kPaletteBytes))
        platform::dac_write(0, std::span(reinterpret_cast<const std::uint8_t*>(s.palette.data()),
                                         s.palette.size()));
}

bool is_history_key(int code) {
    return code == 'u' || code == 'U' || code == kCtrlY;
}

} // namespace

void Studio::after_command(int code, const Snapshot& before) {
    if (!is_history_key(code)) {
        const Snapshot now = canvas_.snapshot();
        if (!same_canvas(now, before)) {
            history_.record(command_name(code), before);
            cut_short_ = false;
            recovery_due_ = true;
        }
    } else {
        recovery_due_ = true;
    }
    update_title();
    keep_recovery(false);
}

void Studio::restore_quietly(const Snapshot& s) {
    put_back(s);
    canvas_.restore(s); // the same palette now: no wait for the display
    setmode(0);
}

void Studio::interrupted(int code, const Snapshot& before) {
    // Ended for good (a signal, a script that ran out): no one can redo
    // any more, so the recovery copy gets the canvas as it was cut.
    if (platform::quit_final() && draws_in_place(code)) return;
    Snapshot now = canvas_.snapshot();
    restore_quietly(before);
    // Only a drawing tool leaves work on the canvas; other commands leave
    // their own screens (listings, editors, panels), which are dropped.
    if (!draws_in_place(code) || same_canvas(now, before)) return;
    // A tool's rubber band may still be on the screen: the drawing is not
    // kept, but redo brings it back as it was.
    history_.record(command_name(code), before);
    history_.undo(std::move(now));
    cut_short_ = true;
}

void Studio::settle_cursor() {
    for (int n = 0; n < 40000 && platform::mouse_show_counter() >= 0; ++n)
        mhide();
    for (int n = 0; n < 40000 && platform::mouse_show_counter() < -1; ++n)
        mshow();
}

void Studio::cmd_undo() {
    auto move = history_.undo(canvas_.snapshot());
    if (!move) {
        message("Nothing to undo");
        return;
    }
    canvas_.restore(move->state);
    message("Undo: " + move->name);
}

void Studio::cmd_redo() {
    auto move = history_.redo(canvas_.snapshot());
    if (!move) {
        message("Nothing to redo");
        return;
    }
    canvas_.restore(move->state);
    message("Redo: " + move->name);
}

} // namespace studio
