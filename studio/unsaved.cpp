// Unsaved changes: whether the picture differs from its file, the title
// bar that says so, and the question before a change would be lost.
#include <string>

#include "core/core.h"
#include "imagefile/pcx.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/session.h"
#include "platform/window.h"
#include "studio/keymap.h"
#include "studio/studio.h"

namespace studio {

using namespace luminar;

namespace {

constexpr int kEsc = 27;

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
    platform::set_unsaved_work(unsaved());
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
    const char answer = ask_yes_no_esc(cut_short_ ? "Tool cut short (Ctrl+Y puts it back). "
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

} // namespace studio
