// The program's say over its window: what the title bar shows, and whether
// closing the window ends the program or only asks it to end.
#pragma once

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

// Shows title in the window's title bar (headless: only remembered).
void set_title(std::string_view title);
// The title set last in this session (at first the one the options named).
std::string window_title();

} // namespace platform
