// Shared state of the platform layer and the interface between the common
// services and the two backends. Not for use outside platform/ and its tests.
//
// The common services (display, mouse driver, keyboard, console, sound,
// clock, capture) keep their state here; a backend supplies time, input
// pumping, presentation and audio.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/session.h"

namespace platform::detail {

class Script;

// What a backend supplies.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Seconds since the session started. Both backends keep the same
    // virtual clock: kPollStep more at every poll, max(now, t) after a wait.
    virtual double now() = 0;
    // One input poll: steps the clock; SDL also pumps events (at most once
    // a refresh) and keeps the clock from running ahead of real time.
    virtual void poll() = 0;
    // Moves the clock to t when it is earlier; SDL first waits for real
    // time to get there, pumping and presenting meanwhile.
    virtual void wait_until(double t) = 0;
    // Sets the clock (a recording's "time" line).
    virtual void set_time(double t) = 0;
    // A tone segment from start to end (session seconds); hz <= 0 is silence.
    virtual void sound(double /*start*/, double /*end*/, double /*hz*/) {}
    // The display mode changed (graphics or text).
    virtual void mode_changed() {}
    // The program moved the pointer (SDL moves the system pointer along).
    virtual void mouse_moved() {}
    // The program has read the button state (driver functions 3, 5, 6).
    virtual void mouse_queried() {}
    // The program set the window title.
    virtual void title_changed(const std::string& /*title*/) {}
    // The program now holds (or no longer holds) work not saved yet.
    virtual void unsaved_work_changed(bool /*unsaved*/) {}
};

// The mouse driver's state.
struct MouseState {
    bool present = true;
    std::int16_t reset_status = -1;
    std::int16_t buttons_count = 3;
    std::int16_t x = 320, y = 100; // driver units
    std::int16_t buttons = 0;
    std::int16_t xmin = 0, xmax = 639, ymin = 0, ymax = 199;
    int show_count = -1; // the cursor shows when this is 0
    std::array<std::int16_t, 3> presses{}, releases{};
    std::array<std::int16_t, 3> press_x{}, press_y{}, release_x{}, release_y{};
    std::int16_t motion_x = 0, motion_y = 0; // position at the last motion query
    std::int16_t hot_x = 0, hot_y = 0;
    std::array<std::uint16_t, 16> screen_mask{}, cursor_mask{};
    bool custom_shape = false;
    // Settings a program may turn on (mouse_driver.h); off at the start.
    double chord_window = 0.0;  // seconds; 0: buttons reported as they are
    bool escape_as_both = false;
    // Chord state: a left press held back, since when, the left and right
    // bits last reported, a chord reported until both are up.
    int chord_pending = 0;
    double chord_since = 0.0;
    int chord_reported = 0;
    bool chord_latched = false;
    std::int16_t chord_x = 320, chord_y = 100; // the position last reported
    bool keys_read = false; // inkey ran since the last button query
};

struct ConsoleState {
    int row = 1, col = 1; // col 41 = a full row waiting to wrap
    int color = 15;
    bool cursor_visible = false;
};

// The tune player's settings, kept from one tune to the next.
struct TuneState {
    int tempo = 120; // quarter notes a minute
    int length = 4;  // default note length (4 = a quarter note)
    int octave = 4;
    double sound_part = 7.0 / 8.0; // MN; ML 1, MS 3/4
};

// Headless: seconds without a script event after which a run ends, unless
// the script says "idle"; also the least a run waits for events ahead.
inline constexpr double kDefaultIdleSeconds = 600.0;

struct Session {
    Options options;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Script> script;
    bool graphics_mode = false;
    bool quit = false; // sticky: every later poll or wait throws QuitRequested
    MouseState mouse;
    ConsoleState console;
    std::deque<std::string> keys; // type-ahead buffer
    double tone_end = 0.0;        // when the tone now sounding ends
    TuneState tune;
    std::uint32_t rnd_state = 327680;
    double clock_offset = 0.0; // seconds since midnight at the start
    double last_input = 0.0;   // session time of the last script event
    double idle_limit = kDefaultIdleSeconds; // headless: seconds without events before quitting
    std::ofstream trace_file;
    std::ofstream record_file;
    std::array<int, 3> recorded_mouse{-1, -1, -1}; // last recorded x, y, buttons
    long poll_index = 0;                           // input polls so far (the present one included)
    bool inside_poll = false;     // the backend is polling (its input is for this poll)
    long check_poll = 0;          // recording: the last poll that received input
    bool replay_diverged = false; // replay: a clock check failed (said once)

    // The program's say over the window (window.h).
    bool close_asks = false;             // a close request is thrown once, then the session goes on
    bool quit_final = false;             // idle end or signal: sticky whatever close_asks says
    std::string title;                   // the window title the program set last
    bool unsaved_work = false;           // see set_unsaved_work
    std::function<void()> periodic_task; // see set_periodic_task
    double task_every = 0.0, task_next = 0.0;
    bool in_task = false;

    std::vector<std::uint8_t> overlay; // see overlay.h: 320 x rows, or empty
    int overlay_rows = 0;
    bool overlay_at_top = false;

    std::uint64_t trace_file_bytes = 0;            // written to the trace file so far
    std::uint64_t trace_file_limit = kTraceFileLimit; // (tests lower it)
    bool trace_file_cut = false;                   // the cut line is written
};

// Headless time added by every input poll.
inline constexpr double kPollStep = 0.0001;

// The running session; starts a default headless one when none was started.
Session& session();
bool session_running();

// The screen memory and colour table (they exist without a session).
std::array<std::uint8_t, kScreenBytes>& screen_memory();
std::array<std::uint8_t, kPaletteBytes>& dac_memory();
// Fills a colour table with the standard start palette of the 256-colour mode.
void default_palette(std::array<std::uint8_t, kPaletteBytes>& dac);

// Session time in seconds.
double now();
// An input poll (mouse or keyboard read): backend poll, script events, quit
// and idle checks. Throws QuitRequested.
void input_poll();
// Waits until session time t with the same checks.
void wait_until(double t);
// Applies script events that are due and checks quit and idle time.
void after_time_moved();
// Throws QuitRequested for a quit the session has been asked for; when the
// program answers close requests itself, a request that is not final is
// taken back first, so that the session goes on working after the throw.
[[noreturn]] void throw_quit(Session& s);
// Runs the program's periodic task when it is due (not from inside itself).
void run_periodic_task(Session& s);

// The in-memory trace holds at most this many heap bytes: its lines' text
// blocks and its table of lines together.
inline constexpr std::size_t kTraceMemoryLimit = 64u << 20;
// True when line fits into the in-memory trace lines within the limit
// (reserving room in lines for it); text_bytes counts the text blocks taken.
bool trace_memory_admits(std::vector<std::string>& lines, std::size_t& text_bytes,
                         const std::string& line);

// Appends "TIME text" to the trace.
void trace_event(std::string_view text);
std::string format_time(double seconds);

// Input arriving from the outside (script or real devices); recorded when
// a recording is running.
void input_mouse(int driver_x, int driver_y, int buttons, bool from_script = false);
void input_key(const std::string& key, bool from_script = false);
// Puts a key into the type-ahead buffer (dropped when it is full).
void push_key(const std::string& key);
// Releases held buttons (focus loss) without moving.
void release_all_buttons();

// The composed picture as the window shows it: 320 x 200 pixels 0xAARRGGBB
// through the colour table (6-bit components scaled to 8 bits), with the
// mouse cursor drawn over it when it is shown, and the console's text
// cursor (an underline in the text colour) when it is visible and blink_on.
void compose_frame(std::uint32_t* out, bool blink_on = true);
// Draws the status overlay (overlay.h), if any, into a composed picture.
void draw_overlay(std::uint8_t* pix);

// The trace file and the recording (session_output.cpp). Writes one trace
// line (and its line end) to the trace file within its size limit, the
// last one saying that the trace was cut.
void write_trace_file(Session& s, std::string_view line);
// Checks the recording after a write: a failure is noted and ends the run.
void check_record_file(Session& s);
// At the end of a session: flushes and closes both, noting a failure.
void close_output_files(Session& s);
// At start(), before anything is opened: forgets the failure of the
// previous session; checks that --script, --trace and --record name
// different files (PlatformError when two are the same); and makes a write
// past a file-size limit fail (EFBIG) instead of killing the program.
void begin_output_files(const Options& options);

// Encodes the screen and a colour table as a 256-colour PCX file.
std::string encode_pcx(const std::uint8_t* pixels, const std::uint8_t* dac);
void write_screenshot(const std::string& file);
// The F12 screenshot: writes shot0000.pcx, or the next name not taken, in
// the current directory and gives its name; on failure says why on stderr
// and gives "".
std::string write_numbered_screenshot();

// Key names of scripts: "esc", "f1", "shift+f2", "ctrl+a", 'x' ... to the
// key as inkey() gives it; empty when the name is unknown.
std::string key_from_name(std::string_view name);
// The script form of a key: a name, or a quoted character.
std::string key_name(const std::string& key);

// Tests: a function the headless backend calls inside every input poll,
// where the window's event pump would run (empty to remove it).
void set_headless_poll_hook(std::function<void()> hook);

// Headless backend factory and SDL backend factory.
std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_sdl_backend(const Options& options);

// Silent tone of the sound service without trace (used by the tune player).
void tone_untraced(double hz, double seconds);

} // namespace platform::detail
