// Starting and ending the platform: options, the backend, and the services
// that tests and replays use.
//
// Two backends: an SDL window with audio for people, and a headless one for
// tests, replays and benchmarks that never sleeps and keeps virtual time.
//
// Headless time starts at 0 (the clock shows midnight unless the script
// says "clock HH:MM:SS") and moves only with waits (tones, tunes, retrace
// waits: straight to their end) and by 0.1 ms at every input poll (mouse
// reads, inkey), so a loop that only polls still moves on. When no script
// event is left and 10 minutes of time have passed since the last one (or
// the start), the next poll or wait throws QuitRequested, so a run never
// hangs ("idle SECONDS" in the script changes the 10 minutes). While events
// lie ahead, the run ends after the idle time or 10 minutes, whichever is
// more, without one: a script's far-off event cannot keep a run spinning.
// Calling a service before start() starts a default headless session.
//
// In the window, the clock is the same virtual clock, held to real time:
// waits sleep until real time reaches their end, polls that run ahead of
// real time sleep, and a program that runs late is slowed down rather than
// hurried afterwards. Only a program that polls for long without waiting
// has its clock set forward to real time, and a recording keeps that.
// --record stamps each input with the index of the input poll that first
// sees it ("poll N ..."), so a recording replays headless or in a window
// exactly as it was played (see platform/recording.h).
//
// Input scripts (Options::script or script_text; also what --record
// writes), one statement a line, blank lines and "#" comment lines allowed.
// T is in clock ticks (1/18.2 s) since the start, decimals allowed; an
// event happens at the first poll or wait that finds the time at or past T.
//   at T mouse X Y BUTTONS   pointer at screen pixel (X, Y) (X may end in .5
//                            for an odd driver unit), button bits 1 2 4
//   at T key K               one key: a character (a, #, 7), a quoted
//                            character (' ', '#', '''), "ascii N", or a name:
//                            esc enter space backspace tab shift+tab ins del
//                            home end pgup pgdn up down left right f1..f10
//                            shift+f1.. ctrl+f1.. alt+f1..f10 ctrl+a..ctrl+z
//                            alt+a..alt+z ctrl+left ctrl+right ctrl+end
//                            ctrl+home ctrl+pgup ctrl+pgdn
//   at T type TEXT           each character of TEXT (the rest of the line)
//   at T shot FILE           writes the screen and palette as a 256-colour PCX
//   at T quit                the next poll or wait throws QuitRequested
//   mouse none               no mouse driver
//   mouse buttons N status S mouse_reset reports status S and N buttons
//   display none             set_graphics_mode refuses the 256-colour mode
//   poll N EVENT             EVENT at the Nth input poll (recordings; also
//                            "poll N time S", "poll N check S", "poll N end")
//   clock HH:MM:SS           time of day at the start
//   idle SECONDS             see above
// A bad line makes start() throw PlatformError "FILE:LINE: why" (FILE is
// "<script>" for script_text). The type-ahead buffer keeps 16 keys.
//
// Output files: the trace file holds at most kTraceFileLimit bytes (256
// MiB); its last line is then "TIME trace cut at the file limit of 268435456
// bytes". When the trace file or the recording cannot be written (a full
// disk, /dev/full, a file-size limit), the run ends at the next poll or wait
// (QuitRequested) and output_error() says why; programs report it and exit
// with status 1 (report_output_error). --script, --trace and --record must
// name different files: start() refuses a trace or recording that would
// overwrite the script (or each other).
//
// Trace lines: "TIME EVENT", TIME the session time in seconds with four
// decimals. EVENT is one of
//   mode graphics | mode text | mode refused | cls | beep
//   print ROW COL TEXT       console text at ROW, COL (without its line end)
//   input TEXT               a line read by input_line
//   tone HZ TICKS            when the tone starts (numbers as %g)
//   play TUNE                when the tune starts
//   dac INDEX R G B          one colour table entry (dac_set)
//   dacw FIRST COUNT HEX     entries written at once (dac_write, dac_grey),
//                            two hex digits a component, R G B per entry
//   mouse X Y BUTTONS | key NAME | shot FILE | quit | quit idle
//                            the script's events as they happen
//   replay diverged at poll N: the recording's clock read S
//   replay ran out of input after poll N
//                            a recording that does not fit the program
//   anything else            a line of the program's own (trace())
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a session runs: the backend, scripts and traces, the window.
struct Options {
    bool headless = false;   // no window and no sound; virtual time
    std::string script;      // input script to replay (file name)
    std::string script_text; // input script given as text (tests)
    std::string record;      // SDL: record the player's input into this script file
    std::string trace;       // write the trace of outside events into this file
    int scale = 0;           // whole scale factor of the window; 0 fits the desktop
    bool aspect = true;      // 4:3 picture (pixels 1.2 times as tall as wide)
    bool fullscreen = false; // start in fullscreen (Alt+Enter toggles)
    bool mute = false;       // no sound; tones still take their time
    int volume = 100;         // sound level in percent of the full level (0..100)
    bool player_keys = false; // SDL: P pauses, + and - set the volume (the game)
    bool focus_pause = true;  // with player_keys: losing the focus pauses too
    std::string title = "Kestrevance"; // the window's title
};

// Parses the common command-line options (--scale N, --no-aspect,
// --fullscreen, --mute, --volume N, --no-focus-pause, --headless,
// --script FILE, --record FILE, --trace FILE, --help, --version). Throws std::invalid_argument with
// a message for a bad option. Sets help or version when asked for.
struct ParsedOptions {
    Options options;      // the options given, the others at their defaults
    bool help = false;    // --help was given
    bool version = false; // --version was given
};
// argv[1..argc-1] are read; every argument must be an option ("--scale 2"
// or "--scale=2" forms). Starts nothing.
ParsedOptions parse_options(int argc, char** argv);
// The text that --help prints, for the named program.
std::string options_help(std::string_view program);

// Starts the chosen backend; throws PlatformError when it cannot (no
// display, bad script). Starting again ends the previous session first.
void start(const Options& options);
// Ends the session: closes the window and audio, flushes the trace and the
// recording. Safe to call when nothing was started.
void stop();

// Thrown by the polling and waiting services when the user closes the
// window, or a script says "quit", or a headless script has run out and
// the program only waits. Programs let it unwind to their entry.
class QuitRequested : public std::exception {
  public:
    // "quit requested"
    const char* what() const noexcept override { return "quit requested"; }
};

// Largest trace file, cut line included.
inline constexpr std::uint64_t kTraceFileLimit = 256u << 20;

// Why the trace file or the recording of the session could not be written
// in full; empty when they were (or none was named). Kept after stop() until
// the next start().
const std::string& output_error();
// After stop(): when output_error() is not empty, prints it to stderr as
// "PROGRAM: error" and returns 1; else returns 0.
int report_output_error(std::string_view program);

// The trace lines written so far in this session (each with its virtual
// time), kept in memory whether or not a trace file was named (while they
// take at most 64 MiB of memory, text and table together; the file gets
// them all, up to its own limit). They stay readable after stop() until
// the next start().
const std::vector<std::string>& trace_lines();
// Adds a line of the program's own to the trace.
void trace(std::string_view line);
// Seconds of (virtual, headless) time since the session started.
double elapsed_seconds();
// True when the running backend is the headless one.
bool is_headless();

} // namespace platform
