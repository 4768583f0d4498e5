// Starting and ending the platform: options, the backend, and the services
// that tests and replays use.
//
// Two backends: an SDL window with audio for people, and a headless one for
// tests, replays and benchmarks that never sleeps and keeps virtual time.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Options {
    bool headless = false;
    std::string script;       // input script to replay (file name)
    std::string script_text;  // input script given as text (tests)
    std::string record;       // SDL: record the player's input into this script file
    std::string trace;        // write the trace of outside events into this file
    int scale = 0;            // whole scale factor of the window; 0 fits the desktop
    bool aspect = true;       // 4:3 picture (pixels 1.2 times as tall as wide)
    bool fullscreen = false;
    bool mute = false;
    std::string title = "Kestrevance";
};

// Parses the common command-line options (--scale N, --no-aspect,
// --fullscreen, --mute, --headless, --script FILE, --record FILE,
// --trace FILE, --help, --version). Throws std::invalid_argument with a
// message for a bad option. Sets help or version when asked for.
struct ParsedOptions {
    Options options;
    bool help = false;
    bool version = false;
};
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
    const char* what() const noexcept override { return "quit requested"; }
};

// The trace lines written so far in this session (each with its virtual
// time), also kept in memory when no trace file was named.
const std::vector<std::string>& trace_lines();
// Adds a line of the program's own to the trace.
void trace(std::string_view line);
// Seconds of (virtual, headless) time since the session started.
double elapsed_seconds();
// True when the running backend is the headless one.
bool is_headless();

} // namespace platform
