// Input scripts: the mouse and keyboard input of a run, as text.
//
// One statement a line; blank lines and lines starting with "#" are ignored.
// Times T are clock ticks (1/18.2 s) since the start, decimals allowed
// ("at 12.5 ..."); an event happens at the first poll or wait that finds the
// session time at or past T. Events at equal times keep their order.
//
//   at T mouse X Y BUTTONS   pointer at screen pixel (X, Y), buttons bits
//                            1 left, 2 right, 4 middle; X may end in ".5"
//                            for an odd driver unit (driver x = 2 X)
//   at T key K               one key: a single character (a, A, 7, #, ...),
//                            a quoted character ('#', ' ', '''), or a name:
//                            esc enter space backspace tab shift+tab del ins
//                            home end pgup pgdn up down left right f1..f10
//                            shift+f1..f10 ctrl+f1..f10 alt+f1..f10
//                            ctrl+end ctrl+left ctrl+right ctrl+home
//                            ctrl+pgup ctrl+pgdn ctrl+a..ctrl+z alt+a..alt+z
//                            or ascii N (the character with code N)
//   at T type TEXT           the characters of TEXT (the rest of the line
//                            after one space), one key each
//   at T shot FILE           writes the screen and its colour table as a
//                            256-colour PCX file
//   at T quit                the program is asked to end (QuitRequested)
//   poll N EVENT             EVENT (mouse, key, type, shot or quit as above)
//                            at the program's Nth input poll (mouse read or
//                            inkey) since the start, whatever the time: the
//                            form --record writes, so that a replay hands
//                            every input to the same poll as the original
//   poll N time SECONDS      at poll N the clock is set to SECONDS since the
//                            start (a window that caught up with real time)
//   poll N check SECONDS     the recording's clock read SECONDS at poll N; a
//                            replay that finds another time says so in the
//                            trace ("replay diverged ...")
//   poll N end               the recording ended after poll N; a replay that
//                            goes on polling is ended ("replay ran out ...")
//   mouse none               no mouse driver is installed
//   mouse buttons N status S mouse_reset reports S and N buttons
//   display none             set_graphics_mode refuses the 256-colour mode
//   clock HH:MM:SS[.frac]    the clock starts at this time of day (default
//                            midnight, 00:00:00)
//   idle SECONDS             headless: seconds of time without a script
//                            event after which a waiting program is ended
//                            (default 600; see below for events ahead)
//
// A line that is not one of these stops the run with a PlatformError
// "FILE:LINE: message" (FILE is "<script>" for a script given as text);
// control characters of the line or the name are shown as escapes (\x1B).
//
// Limits, so that a replay is bounded in memory and time (going past one
// is an error of the line where it happens, or of line 0 for the size):
//   a script is at most 32 MiB, a line at most 4096 bytes (a type line
//   then gives at most about 4000 keys), a script at most 2,000,000 events;
//   times T at most 1572480 ticks (24 hours); idle at most 604800 seconds
//   (a week).
// Headless, a run ends when the idle time has passed without a script
// event; while events lie ahead it waits for them, but not longer than the
// idle time or 600 seconds, whichever is more, after the last event (so
// "at 1000000 quit" alone ends the run after ten minutes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

inline constexpr std::size_t kScriptMaxBytes = 32u << 20;
inline constexpr std::size_t kScriptMaxLineBytes = 4096;
inline constexpr std::size_t kScriptMaxEvents = 2000000;
inline constexpr double kScriptMaxTicks = 1572480.0; // 24 hours of 18.2 ticks
inline constexpr double kScriptMaxIdleSeconds = 604800.0; // a week

struct ScriptEvent {
    enum class Kind { Mouse, Key, Shot, Quit, Time, Check, End };
    Kind kind = Kind::Quit;
    double ticks = 0.0;
    long poll = -1;                // "poll N" events: the input poll they belong to
    double seconds = 0.0;          // Time and Check: session seconds
    int x = 0, y = 0, buttons = 0; // driver units
    std::string text;              // key, or file name
    int line = 0;
};

struct ScriptSetup {
    bool graphics_available = true; // "display none": the 256-colour mode is refused
    bool mouse_present = true;
    bool mouse_configured = false;
    int mouse_buttons = 3;
    int mouse_status = -1;
    double clock_seconds = 0.0;
    double idle_seconds = 600.0;
};

class Script {
  public:
    // Parses a script; throws PlatformError "NAME:LINE: ..." for a bad line.
    Script(std::string_view text, const std::string& name);
    // Reads and parses a script file (at most kScriptMaxBytes of it).
    static Script from_file(const std::string& file);

    const ScriptSetup& setup() const { return setup_; }
    // True when input events are left (timed or by poll).
    bool pending() const;
    // The next timed event due at or before ticks, or nullptr.
    const ScriptEvent* next_due(double ticks);
    // The next "poll N" event with N <= poll, or nullptr.
    const ScriptEvent* next_due_at_poll(long poll);
    // True when the script holds "poll N" events (a recording).
    bool by_poll() const { return !poll_events_.empty(); }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::vector<ScriptEvent> poll_events_;
    std::size_t next_poll_ = 0;
    ScriptSetup setup_;
};

} // namespace platform::detail
