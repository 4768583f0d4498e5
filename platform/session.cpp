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
//   T trace cut at the file limit of N bytes
//                                      the trace file's last line when full
//   T TEXT                             a line of the program's own (trace())
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/printable.h"
#include "platform/script.h"
#include "platform/sound.h"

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

// The time stamp of recorded input. Input seen by a poll shortly after a
// wait is stamped with the time the headless backend would have at that
// poll (the wait's end plus one step a poll), so that a replay hands it to
// the same poll of the program; input seen later, or inside a wait, with
// the real time. Stamps never go backwards.
void record_line(Session& s, const std::string& what) {
    if (!s.record_file.is_open()) return;
    double t = s.backend->now();
    t = std::min(t, s.last_wait_end + s.polls_since_wait * kPollStep);
    t = std::max(t, s.last_record_time);
    s.last_record_time = t;
    t = std::floor(t * kTicksPerSecond * 10000.0) / 10000.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "at %.4f ", t);
    errno = 0; // so that a failure below names its own cause
    s.record_file << buf << what << '\n';
    check_record_file(s);
}

} // namespace

std::array<std::uint8_t, kScreenBytes>& screen_memory() {
    static std::array<std::uint8_t, kScreenBytes> mem{};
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

void trace_event(std::string_view text) {
    auto& s = session();
    std::string line = format_time(s.backend->now());
    line += ' ';
    line += text;
    write_trace_file(s, line);
    if (trace_memory_admits(g_trace, g_trace_bytes, line)) g_trace.push_back(std::move(line));
}

double now() {
    return session().backend->now();
}

void after_time_moved() {
    auto& s = session();
    if (s.quit) throw QuitRequested();
    if (s.script) {
        double t = s.backend->now();
        // A hair of tolerance, so that n ticks of time reach an event at tick n.
        double ticks = t * kTicksPerSecond + 1e-6;
        while (const ScriptEvent* ev = s.script->next_due(ticks)) {
            s.last_input = t;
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
            }
            if (s.quit) throw QuitRequested();
        }
    }
    // Idle time ends a headless run; while script events lie ahead, the
    // run waits for them at least kDefaultIdleSeconds.
    const bool ahead = s.script && s.script->pending();
    const double limit = ahead ? std::max(s.idle_limit, kDefaultIdleSeconds) : s.idle_limit;
    if (s.backend->headless() && s.backend->now() - s.last_input > limit) {
        trace_event("quit idle");
        s.quit = true;
        throw QuitRequested();
    }
}

void input_poll() {
    auto& s = session();
    if (s.quit) throw QuitRequested();
    ++s.polls_since_wait;
    s.backend->poll();
    after_time_moved();
}

void wait_until(double t) {
    auto& s = session();
    if (s.quit) throw QuitRequested();
    // No wait is longer than a day; a wait for no time (NaN) returns.
    double t_now = s.backend->now();
    t = std::isnan(t) ? t_now : std::min(t, t_now + 86400.0);
    // The time a headless run would have now: the last wait's end plus one
    // step a poll since. The wait ends at t or there, whichever is later,
    // and the window's clock is set to that too.
    double end = std::max(t, s.last_wait_end + s.polls_since_wait * kPollStep);
    s.backend->wait_until(t);
    s.backend->align(end);
    s.last_wait_end = end;
    s.polls_since_wait = 0;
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
            record_line(s, "mouse " + driver_x_text(cx) + " " + std::to_string(cy) + " " +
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
            if (!name.empty()) record_line(s, "key " + name);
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
    auto s = std::make_unique<Session>();
    s->options = options;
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
        int secs = static_cast<int>(s->clock_offset);
        char buf[64];
        std::snprintf(buf, sizeof buf, "clock %02d:%02d:%02d\n", secs / 3600, secs / 60 % 60,
                      secs % 60);
        s->record_file << "# input recorded by " << options.title << "\n" << buf;
        if (!s->mouse.present) s->record_file << "mouse none\n";
        check_record_file(*s);
    }
    screen_memory().fill(0);
    default_palette(dac_memory());
    g_session = std::move(s);
}

void stop() {
    if (!g_session) return;
    auto s = std::move(g_session);
    close_output_files(*s);
    s->backend.reset();
}

const std::vector<std::string>& trace_lines() {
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
