// Window services: the close-request mode, the title and the unsaved-work flag.
#include "platform/window.h"

#include <utility>

#include "platform/internal.h"

namespace platform {

// Keeps the program's window settings in the shared session and tells the backend only when a
// value really changes. The periodic task is scheduled on the backend's clock here and run by
// run_periodic_task from inside polls and waits.
void set_close_asks(bool on) {
    detail::session().close_asks = on;
}

bool quit_final() {
    const auto& s = detail::session();
    // A quit is final when it was marked final, or when close requests do not ask first.
    return s.quit && (s.quit_final || !s.close_asks);
}

void set_periodic_task(double every_seconds, std::function<void()> task) {
    auto& s = detail::session();
    s.periodic_task = std::move(task);
    s.task_every = every_seconds > 0 ? every_seconds : 0.0;
    // The first run comes one period after this call; a period of zero or less makes the task due
    // at every check.
    s.task_next = s.backend->now() + s.task_every;
}

namespace detail {

void run_periodic_task(Session& s) {
    if (!s.periodic_task || s.in_task) return;
    const double t = s.backend->now();
    if (t < s.task_next) return;
    // The next run counts from when this one started, not from the missed deadline, so a late
    // check never causes catch-up runs.
    s.task_next = t + s.task_every;
    s.in_task = true;
    // Busy clears in_task even when the task throws (a QuitRequested from a wait), so the task is
    // not shut out afterwards.
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    } busy{s.in_task};
    s.periodic_task();
}

} // namespace detail

void set_title(std::string_view title) {
    auto& s = detail::session();
    if (s.title == title) return;
    s.title = std::string(title);
    s.backend->title_changed(s.title);
}

std::string window_title() {
    return detail::session().title;
}

void set_unsaved_work(bool unsaved) {
    auto& s = detail::session();
    if (s.unsaved_work == unsaved) return;
    s.unsaved_work = unsaved;
    s.backend->unsaved_work_changed(unsaved);
}

bool unsaved_work() {
    return detail::session().unsaved_work;
}

} // namespace platform
