// The recovery copy while the studio runs: kept up to date (at most once a
// minute), offered at the start, removed when the studio ends at the
// person's word, written once more when it ends for good.
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/session.h"
#include "studio/recovery.h"
#include "studio/studio.h"

namespace studio {

namespace {

constexpr int kEsc = 27;
constexpr double kRecoveryEvery = 60.0; // seconds of session time

} // namespace

void Studio::tool_tick() {
    if (!draws_in_place(running_)) return;
    if (platform::elapsed_seconds() - recovery_time_ < kRecoveryEvery) return;
    recovery_due_ = true;
    keep_recovery(false, true);
}

void Studio::keep_recovery(bool now, bool quiet) {
    const double t = platform::elapsed_seconds();
    // A copy taken inside a tool may show the tool's rubber band rather
    // than the drawing: outside the tool it is replaced at once.
    const bool renew = copy_inside_tool_ && !quiet;
    if (!now && !renew && !recovery_due_) return;
    if (!now && !renew && recovery_on_disk_ && t - recovery_time_ < kRecoveryEvery) return;
    try {
        if (!unsaved()) {
            if (recovery_on_disk_) remove_recovery();
            recovery_on_disk_ = false;
            recovery_due_ = false;
            copy_inside_tool_ = false;
            return;
        }
        write_recovery({canvas_.snapshot(), file_name_});
        foreign_copy_ = false;
        recovery_on_disk_ = true;
        recovery_due_ = false;
        recovery_time_ = t;
        recovery_failed_ = false;
        copy_inside_tool_ = quiet;
    } catch (const platform::PlatformError& e) {
        recovery_due_ = false;
        copy_inside_tool_ = false;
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
    const char answer = ask_yes_no_esc(
        found->name.empty() ? "Recover last session's work? (Y/N/Esc)"
                            : "Recover last session's " + found->name + "? (Y/N/Esc)");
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
