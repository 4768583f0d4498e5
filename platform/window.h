// The program's say over its window: what the title bar shows, whether
// closing the window ends the program or only asks it to end, and whether
// it holds unsaved work.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// With on, closing the window (or a script's "quit") throws QuitRequested
// once, at the next poll or wait, and the session then goes on working, so
// that the program can ask about unsaved work and carry on if the person
// says so. Off (the default) a close request is final, as it always was.
// The headless end of an idle script, and a quit that a signal (kill,
// Ctrl+C) asks for, are final either way.
void set_close_asks(bool on);
// True once the session has ended for good: every poll and wait throws
// QuitRequested from now on.
bool quit_final();

// A task the program wants run every so many seconds of session time even
// while one of its loops (or a library routine) only polls and waits: it
// runs inside a poll or wait once that much time has passed since it last
// ran, never from inside itself. The task should neither poll nor wait (a
// wait in it may throw QuitRequested). An empty task stops it.
void set_periodic_task(double every_seconds, std::function<void()> task);

// Shows title in the window's title bar (headless: only remembered).
void set_title(std::string_view title);
// The title set last in this session (at first the one the options named).
std::string window_title();

// Says whether the program holds work that is not saved yet. In a browser,
// where a page cannot ask in its own words before it is closed, reloaded or
// left, the browser then asks; the window and headless backends only
// remember it, since there the program asks itself (set_close_asks). Off at
// the start of a session.
void set_unsaved_work(bool unsaved);
// What set_unsaved_work said last in this session.
bool unsaved_work();

} // namespace platform
