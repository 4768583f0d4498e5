// Session: starting and ending a backend, the trace, script events, the
// recording of the player's input, and the checks every poll and wait make.
//
// Trace lines (trace_lines(), and the trace file when one is named) begin
// with the session time in seconds with four decimals, then one space and
// the event:
//   T mode graphics | T mode text      screen mode switches
//   T mode refused                     the 256-colour mode was refused
//   T cls                              console cleared
//   T print ROW COL TEXT               console print at ROW, COL (the text as
//                                      printed, without its line end)
//   T input TEXT                       a line read by input_line
//   T beep                             the console bell
//   T tone HZ TICKS                    a tone when it starts
//   T play TUNE                        a tune, when it starts
//   T dac INDEX R G B                  one colour table entry written
//   T dacw FIRST COUNT HEX             entries written as a block, two hex
//                                      digits per component, R G B order
//   T mouse X Y BUTTONS                script: pointer (screen pixels)
//   T key NAME                         script: a key (names as in scripts)
//   T shot FILE                        script: screenshot written
//   T quit                             script: quit
//   T replay diverged at poll N: ...   a recording's clock check failed
//   T replay ran out of input after poll N
//                                      a replay went past the recording's end
//   T trace cut at the file limit of N bytes
//                                      the trace file's last line when full
//   T TEXT                             a line of the program's own (trace())
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/recording.h"
#include "platform/printable.h"
#include "platform/script.h"
#include "platform/sound.h"
#include "platform/tracerecord.h"

namespace platform {

namespace detail {

namespace {

std::unique_ptr<Session> g_session;
std::vector<std::string> g_trace;
// The in-memory trace stops growing at kTraceMemoryLimit bytes (the trace
// file goes on to its own limit), so that a long session in a window cannot
// fill the memory.
std::size_t g_trace_bytes = 0;
bool g_starting = false;

std::string driver_x_text(int dx) {
    std::string s = std::to_string(dx / 2);
    if (dx % 2) s += ".5";
    return s;
}

} // namespace

std::array<std::uint8_t, kScreenBytes>& screen_memory() {
    alignas(64) static std::array<std::uint8_t, kScreenBytes> mem{};
    return mem;
}

std::array<std::uint8_t, kPaletteBytes>& dac_memory() {
    static std::array<std::uint8_t, kPaletteBytes> dac = [] {
        std::array<std::uint8_t, kPaletteBytes> d{};
        default_palette(d);
        return d;
    }();
    return dac;
}

bool session_running() {
    return g_session != nullptr;
}

Session& session() {
    if (!g_session) {
        if (g_starting) throw PlatformError("platform used while starting");
        Options o;
        o.headless = true;
        start(o);
    }
    return *g_session;
}

std::string format_time(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", seconds);
    return buf;
}

// Records not yet formatted into g_trace, in order after its lines, and a
// bound on the heap bytes they and their lines will take. Formatting waits
// until the lines are read, or until the pending records with the trace
// would pass the memory limit; the lines kept are the same either way,
// since every line goes through keep_line in order.
namespace {
std::vector<TraceRecord> g_pending;
std::size_t g_pending_bound = 0;

void keep_line(std::string line) {
    if (trace_memory_admits(g_trace, g_trace_bytes, line)) g_trace.push_back(std::move(line));
}

void format_pending() {
    for (const TraceRecord& rec : g_pending)
        keep_line(format_record(rec));
    g_pending.clear();
    g_pending_bound = 0;
}
} // namespace

void trace_record(TraceRecord rec) {
    auto& s = session();
    if (!s.trace_file.is_open()) {
        // The record waits in g_pending (its slot counted twice for the
        // table's growth), and its line will take a text block and a slot.
        const std::size_t bound =
            record_length_bound(rec) + sizeof(std::string) + 2 * sizeof(TraceRecord);
        const std::size_t in_use =
            g_trace_bytes + g_trace.capacity() * sizeof(std::string) + g_pending_bound;
        if (in_use + bound <= kTraceMemoryLimit) {
            g_pending_bound += bound;
            g_pending.push_back(std::move(rec));
            return;
        }
        format_pending();
        if (g_trace_bytes >= kTraceMemoryLimit) return; // nothing more is kept
    }
    format_pending(); // (none wait while a file is open; kept in order regardless)
    std::string line = format_record(rec);
    if (s.trace_file.is_open()) write_trace_file(s, line);
    keep_line(std::move(line));
}

void trace_event(std::string_view text) {
    trace_record(TraceRecord::of_text(session().backend->now(), text));
}

double now() {
    return session().backend->now();
}

void throw_quit(Session& s) {
    if (s.close_asks && !s.quit_final) s.quit = false;
    throw QuitRequested();
}

void apply_script_event(Session& s, const ScriptEvent& event) {
    const ScriptEvent* ev = &event;
    switch (ev->kind) {
    case ScriptEvent::Kind::Mouse:
        input_mouse(ev->x, ev->y, ev->buttons, true);
        trace_event("mouse " + driver_x_text(ev->x) + " " + std::to_string(ev->y) + " " +
                    std::to_string(ev->buttons));
        break;
    case ScriptEvent::Kind::Key:
        input_key(ev->text, true);
        trace_event("key " + key_name(ev->text));
        break;
    case ScriptEvent::Kind::Shot:
        write_screenshot(ev->text);
        trace_event("shot " + ev->text);
        break;
    case ScriptEvent::Kind::Quit:
        trace_event("quit");
        s.quit = true;
        break;
    default:
        break;
    }
    if (s.quit) throw_quit(s);
}

void after_time_moved() {
    auto& s = session();
    if (s.quit) throw_quit(s);
    run_periodic_task(s);
    if (s.script) {
        double t = s.backend->now();
        // A hair of tolerance, so that n ticks of time reach an event at tick n.
        double ticks = t * kTicksPerSecond + 1e-6;
        while (const ScriptEvent* ev = s.script->next_due(ticks)) {
            s.last_input = t;
            apply_script_event(s, *ev);
        }
    }
    // Idle time ends a headless run; while script events lie ahead, the
    // run waits for them at least kDefaultIdleSeconds.
    const bool ahead = s.script && s.script->pending();
    const double limit = ahead ? std::max(s.idle_limit, kDefaultIdleSeconds) : s.idle_limit;
    if (s.backend->headless() && s.backend->now() - s.last_input > limit) {
        trace_event("quit idle");
        s.quit = true;
        s.quit_final = true;
        throw_quit(s);
    }
}

void input_poll() {
    auto& s = session();
    if (s.quit) throw_quit(s);
    ++s.poll_index;
    s.inside_poll = true;
    s.backend->poll();
    s.inside_poll = false;
    record_poll(s);
    replay_poll(s);
    after_time_moved();
}

void wait_until(double t) {
    auto& s = session();
    if (s.quit) throw_quit(s);
    // No wait is longer than a day; a wait for no time (NaN) returns.
    double t_now = s.backend->now();
    t = std::isnan(t) ? t_now : std::min(t, t_now + 86400.0);
    // Both backends' clocks read max(now, t) after the wait.
    s.backend->wait_until(t);
    after_time_moved();
}

void input_mouse(int driver_x, int driver_y, int buttons, bool from_script) {
    auto& s = session();
    auto& m = s.mouse;
    if (!from_script) {
        // Live input while a script plays is ignored.
        if (s.script && s.script->pending()) return;
        int cx = std::clamp(driver_x, 0, 639), cy = std::clamp(driver_y, 0, 199);
        int cb = buttons & 7;
        if (s.record_file.is_open() &&
            (cx != s.recorded_mouse[0] || cy != s.recorded_mouse[1] || cb != s.recorded_mouse[2])) {
            s.recorded_mouse = {cx, cy, cb};
            record_input(s, "mouse " + driver_x_text(cx) + " " + std::to_string(cy) + " " +
                                std::to_string(cb));
        }
    }
    m.x = static_cast<std::int16_t>(std::clamp<int>(driver_x, m.xmin, m.xmax));
    m.y = static_cast<std::int16_t>(std::clamp<int>(driver_y, m.ymin, m.ymax));
    int old = m.buttons;
    int now_b = buttons & 7;
    for (int i = 0; i < 3; ++i) {
        int bit = 1 << i;
        if (!(old & bit) && (now_b & bit)) {
            if (m.presses[i] < 32767) ++m.presses[i];
            m.press_x[i] = m.x;
            m.press_y[i] = m.y;
        } else if ((old & bit) && !(now_b & bit)) {
            if (m.releases[i] < 32767) ++m.releases[i];
            m.release_x[i] = m.x;
            m.release_y[i] = m.y;
        }
    }
    m.buttons = static_cast<std::int16_t>(now_b);
}

void release_all_buttons() {
    auto& m = session().mouse;
    if (m.buttons) input_mouse(m.x, m.y, 0);
}

void input_key(const std::string& key, bool from_script) {
    auto& s = session();
    if (!from_script) {
        if (s.script && s.script->pending()) return;
        if (s.record_file.is_open()) {
            std::string name = key_name(key);
            if (name.size() == 1 && (name == "#" || name == "'")) name = "'" + name + "'";
            if (!name.empty()) record_input(s, "key " + name);
        }
    }
    push_key(key);
}

} // namespace detail

using namespace detail;

void start(const Options& options) {
    stop();
    begin_output_files(options);
    g_trace.clear();
    g_trace.shrink_to_fit();
    g_trace_bytes = 0;
    g_pending.clear();
    g_pending_bound = 0;
    auto s = std::make_unique<Session>();
    s->options = options;
    s->title = options.title;
    if (!options.script.empty())
        s->script = std::make_unique<Script>(Script::from_file(options.script));
    else if (!options.script_text.empty())
        s->script = std::make_unique<Script>(options.script_text, "<script>");
    if (s->script) {
        const auto& su = s->script->setup();
        s->mouse.present = su.mouse_present;
        if (su.mouse_configured) {
            s->mouse.reset_status = static_cast<std::int16_t>(su.mouse_status);
            s->mouse.buttons_count = static_cast<std::int16_t>(su.mouse_buttons);
        }
        s->clock_offset = su.clock_seconds;
        s->idle_limit = su.idle_seconds;
    }
    if (!options.trace.empty()) {
        s->trace_file.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!s->trace_file)
            throw PlatformError(printable("cannot create trace file " + options.trace));
    }
    g_starting = true;
    try {
        if (options.headless) {
            s->backend = make_headless_backend();
        } else {
            s->backend = make_sdl_backend(options);
            if (!s->script) {
                // The real time of day, so that a recording replays the same clock.
                std::time_t tt = std::time(nullptr);
                std::tm lt{};
                localtime_r(&tt, &lt);
                s->clock_offset = lt.tm_hour * 3600.0 + lt.tm_min * 60.0 + lt.tm_sec;
            }
        }
    } catch (...) {
        g_starting = false;
        throw;
    }
    g_starting = false;
    if (!options.record.empty()) {
        s->record_file.open(options.record, std::ios::binary | std::ios::trunc);
        if (!s->record_file) 
            throw PlatformError(printable("cannot create recording " + options.record));
        begin_recording(*s);
        check_record_file(*s);
    }
    screen_memory().fill(0);
    default_palette(dac_memory());
    g_session = std::move(s);
}

void stop() {
    if (!g_session) return;
    auto s = std::move(g_session);
    end_recording(*s);
    close_output_files(*s);
    s->backend.reset();
}

const std::vector<std::string>& trace_lines() {
    format_pending();
    return g_trace;
}

void trace(std::string_view line) {
    trace_event(line);
}

double elapsed_seconds() {
    return detail::now();
}

bool is_headless() {
    return session().backend->headless();
}

namespace {

int parse_volume(const std::string& v) {
    std::size_t used = 0;
    int n = -1;
    try {
        n = std::stoi(v, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != v.size() || v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) || n < 0 ||
        n > 100)
        throw std::invalid_argument("--volume needs a whole number 0..100, not \"" + v + "\"");
    return n;
}

} // namespace

ParsedOptions parse_options(int argc, char** argv) {
    ParsedOptions p;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool has_value = false;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            has_value = true;
        }
        auto take = [&](const char* what) {
            if (has_value) return value;
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs " + what);
            return std::string(argv[++i]);
        };
        auto no_value = [&] {
            if (has_value) throw std::invalid_argument(arg + " takes no value");
        };
        if (arg == "--scale") {
            std::string v = take("a whole number");
            std::size_t used = 0;
            int n = -1;
            try {
                n = std::stoi(v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != v.size() || n < 0 || n > 16)
                throw std::invalid_argument("--scale needs a whole number 0..16, not \"" + v +
                                            "\"");
            p.options.scale = n;
        } else if (arg == "--no-aspect") {
            no_value();
            p.options.aspect = false;
        } else if (arg == "--fullscreen") {
            no_value();
            p.options.fullscreen = true;
        } else if (arg == "--mute") {
            no_value();
            p.options.mute = true;
        } else if (arg == "--volume") {
            p.options.volume = parse_volume(take("a number 0..100"));
        } else if (arg == "--no-focus-pause") {
            no_value();
            p.options.focus_pause = false;
        } else if (arg == "--headless") {
            no_value();
            p.options.headless = true;
        } else if (arg == "--script") {
            p.options.script = take("a file name");
        } else if (arg == "--record") {
            p.options.record = take("a file name");
        } else if (arg == "--trace") {
            p.options.trace = take("a file name");
        } else if (arg == "--help" || arg == "-h") {
            no_value();
            p.help = true;
        } else if (arg == "--version") {
            no_value();
            p.version = true;
        } else {
            throw std::invalid_argument("unknown option \"" + arg + "\" (try --help)");
        }
    }
    return p;
}

std::string options_help(std::string_view program) {
    std::string h = "Usage: " + std::string(program) + " [options]\n\n";
    h += "  --scale N        window scale, a whole factor (0 fits the desktop)\n"
         "  --no-aspect      square pixels instead of the 4:3 picture\n"
         "  --fullscreen     start in fullscreen (Alt+Enter toggles)\n"
         "  --mute           no sound (tones still keep their time)\n"
         "  --volume N       sound level 0..100 (100, the default, is full)\n"
         "  --no-focus-pause the game goes on while its window is not in focus\n"
         "  --headless       no window and no sound, virtual time (tests, replays)\n"
         "  --script FILE    take mouse and keyboard input from an input script\n"
         "  --record FILE    record the mouse and keyboard input into a script\n"
         "  --trace FILE     write a trace of tones, prints and palette writes\n"
         "  --help           show this text\n"
         "  --version        show the version\n\n"
         "In the window: Alt+Enter toggles fullscreen, F12 saves a screenshot.\n";
    return h;
}

} // namespace platform
