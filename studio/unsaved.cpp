// Keeping the user's work: undo and redo, knowing whether the picture has
// unsaved changes (and saying so in the title bar), asking before they
// would be thrown away, and the recovery copy.
#include <cstring>
#include <utility>
#include <span>
#include <string>

#include "core/core.h"
#include "devices/devices.h"
#include "imagefile/pcx.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/mouse_counter.h"
#include "platform/session.h"
#include "platform/window.h"
#include "studio/keymap.h"
#include "studio/recovery.h"
#include "studio/studio.h"

namespace studio {

using namespace luminar;

namespace {

constexpr int kEsc = 27;
constexpr int kCtrlY = 25;
constexpr double kRecoveryEvery = 60.0; // seconds of session time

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

bool Studio::unsaved() const {
    return !same_canvas(canvas_.snapshot(), baseline_);
}

void Studio::mark_saved(const std::string& name) {
    baseline_ = canvas_.snapshot();
    file_name_ = name;
    cut_short_ = false;
    update_title();
    keep_recovery(true);
}

void Studio::mark_new() {
    baseline_ = canvas_.snapshot();
    file_name_.clear();
    cut_short_ = false;
    update_title();
    keep_recovery(true);
}

void Studio::update_title() {
    const std::string name = file_name_.empty() ? "untitled" : file_name_;
    platform::set_title(name + (unsaved() ? "*" : "") + " - LUMINAR Studio");
}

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

char Studio::ask_yes_no_esc(std::string_view question) {
    pending_message_ = std::string(question);
    draw_status();
    pending_message_.clear();
    while (true) {
        const std::string k = platform::inkey();
        if (k.empty()) {
            platform::wait_retrace();
            continue;
        }
        if (k == "y" || k == "Y") return 'y';
        if (k == "n" || k == "N") return 'n';
        if (keycode(k) == kEsc) return kEsc;
        platform::beep();
    }
}

bool Studio::settle_unsaved() {
    if (!unsaved() && !cut_short_) return true;
    // A command cut short by closing the window is one redo away.
    const char answer = ask_yes_no_esc(cut_short_
                                           ? "Tool cut short (Ctrl+Y puts it back). "
                                             "Save changes? (Y/N/Esc)"
                                           : "Save changes? (Y/N/Esc)");
    draw_status();
    if (answer == 'n') return true;
    if (answer != 'y') {
        message("Cancelled: the picture is kept");
        return false;
    }
    if (file_name_.empty()) {
        cmd_save();
        return !unsaved();
    }
    bool saved = false;
    guarded(
        [&] {
            savepcx(file_name_);
            saved = true;
        },
        "Not saved: ");
    if (saved) {
        mark_saved(file_name_);
        message("Saved " + file_name_);
    }
    return saved;
}

bool Studio::close_requested() {
    while (true) {
        const Snapshot entry = canvas_.snapshot();
        try {
            const bool end = settle_unsaved();
            draw_status();
            return end;
        } catch (const platform::QuitRequested&) {
            // Closed again while asking (or in the name prompt): the canvas
            // comes back and the question again, unless the session is over.
            restore_quietly(entry);
            settle_cursor();
            if (platform::quit_final()) throw;
        }
    }
}

void Studio::tool_tick() {
    if (!draws_in_place(running_)) return;
    if (platform::elapsed_seconds() - recovery_time_ < kRecoveryEvery) return;
    recovery_due_ = true;
    keep_recovery(false, true);
}

void Studio::keep_recovery(bool now, bool quiet) {
    const double t = platform::elapsed_seconds();
    if (!now && !recovery_due_) return;
    if (!now && recovery_on_disk_ && t - recovery_time_ < kRecoveryEvery) return;
    try {
        if (!unsaved()) {
            if (recovery_on_disk_) remove_recovery();
            recovery_on_disk_ = false;
            recovery_due_ = false;
            return;
        }
        write_recovery({canvas_.snapshot(), file_name_});
        foreign_copy_ = false;
        recovery_on_disk_ = true;
        recovery_due_ = false;
        recovery_time_ = t;
        recovery_failed_ = false;
    } catch (const platform::PlatformError& e) {
        recovery_due_ = false;
        recovery_time_ = t; // tried: again in a minute
        if (!recovery_failed_ && !quiet) message(std::string("No recovery copy: ") + e.what());
        if (quiet) return; // said when the tool is over
        recovery_failed_ = true;
    }
}

void Studio::offer_recovery() {
    baseline_ = canvas_.snapshot();
    update_title();
    std::optional<Recovered> found;
    try {
        found = read_recovery();
    } catch (const platform::PlatformError& e) {
        message(std::string("Recovery copy not used: ") + e.what());
        return;
    }
    if (!found) return;
    const std::string what = found->name.empty() ? "Picture" : found->name;
    const char answer = ask_yes_no_esc(found->name.empty()
                                           ? "Recover last session's work? (Y/N/Esc)"
                                           : "Recover last session's " + found->name +
                                                 "? (Y/N/Esc)");
    draw_status();
    if (answer == kEsc) {
        foreign_copy_ = true;
        message("Recovery copy kept until this picture changes");
        return;
    }
    if (answer == 'n') {
        try {
            remove_recovery();
            message("Recovery copy removed");
        } catch (const platform::PlatformError& e) {
            message(e.what());
        }
        return;
    }
    const Snapshot before = canvas_.snapshot();
    canvas_.restore(found->canvas);
    // The copy may come from another directory, where its name meant
    // another file: the recovered picture is saved under a name asked anew.
    file_name_.clear();
    history_.record("recovery", before);
    recovery_on_disk_ = true;
    recovery_time_ = platform::elapsed_seconds();
    update_title();
    message(what + " recovered: F2 saves it");
}

void Studio::end_cleanly() {
    if (foreign_copy_) return; // the last session's copy, kept at the person's word
    try {
        remove_recovery();
    } catch (const platform::PlatformError& e) {
        platform::trace(std::string("studio: ") + e.what());
    }
    recovery_on_disk_ = false;
}

void Studio::ended_for_good() {
    // No one is asked any more: whatever is unsaved goes into the copy now.
    keep_recovery(true);
}

} // namespace studio
