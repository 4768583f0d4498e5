/*
 * Runs the game in-process on a headless platform session and keeps how it ended, its trace and
 * one snapshot per tick. play puts an idle limit ahead of the script, installs a tick observer
 * that copies state into Snap records, and runs the game until it returns or throws QuitRequested
 * or Stop. Afterwards it clears the observer, copies the final state and reads the trace before
 * platform::stop ends the session.
 */
#include "harness.h"

#include <cstdlib>
#include <functional>

#include "core/core.h"
#include "platform/session.h"
#include "platform/sound.h"

namespace gametest {

std::string sheet_path() {
    return std::string(LUMINAR_SOURCE_DIR) + "/game/kestrvnc.pcx";
}

Outcome play(const std::string& script,
             const std::function<void(const kestrevance::State&)>& on_tick, double idle) {
    Outcome out;
    platform::Options o;
    o.headless = true;
    // The idle line comes first so its limit covers the whole script; an idle of 3 becomes "idle
    // 3.000000" through std::to_string.
    o.script_text = "idle " + std::to_string(idle) + "\n" + script;
    platform::start(o);
    luminar::reset_drawinfo();
    // The lambda holds out by reference, so it is cleared before play returns out.
    kestrevance::set_tick_observer([&](const kestrevance::State& s) {
        Snap n;
        n.ticks = platform::elapsed_seconds() * platform::kTicksPerSecond;
        n.watches = s.watches;
        n.missilesleft = s.missilesleft;
        n.interceptorsleft = s.interceptorsleft;
        n.missileon = s.missileon;
        n.interceptoron = s.interceptoron;
        n.impacted = s.impacted;
        n.intercepted = s.intercepted;
        n.soundon = s.soundon;
        n.speed = s.speed;
        n.mx = s.mx, n.my = s.my, n.mdx = s.mdx, n.mdy = s.mdy, n.mpx = s.mpx, n.mpy = s.mpy;
        n.ix = s.ix, n.iy = s.iy, n.idx = s.idx, n.idy = s.idy;
        n.cx = s.cx, n.cy = s.cy, n.buttons = s.buttons;
        out.snaps.push_back(n);
        if (on_tick) on_tick(s);
    });
    try {
        out.ending = kestrevance::run(sheet_path());
    } catch (const platform::QuitRequested&) {
        out.quit = true;
    } catch (const Stop&) {
        out.stopped = true;
    }
    kestrevance::set_tick_observer({});
    out.end = kestrevance::state();
    for (const std::string& line : platform::trace_lines()) {
        const auto space = line.find(' ');
        // strtod reads the leading seconds, which are scaled to ticks; the text is everything
        // after the first space, or the whole line when there is none, since npos plus one wraps
        // to zero.
        out.trace.push_back({std::strtod(line.c_str(), nullptr) * platform::kTicksPerSecond,
                             line.substr(space + 1)});
    }
    platform::stop();
    return out;
}

const Outcome& quiet_watch() {
    // As a function-local static, the watch is played on the first call only; the observer stops
    // it at the first tick whose missilesleft is below zero.
    static const Outcome o = play(
        "at 1 mouse 160 100 0\n",
        [](const kestrevance::State& s) {
            // The last tick of a watch: no missile left to come.
            if (s.missilesleft < 0) throw Stop{};
        },
        600);
    return o;
}

double after_quiet_watch() {
    return quiet_watch().snaps.back().ticks + 40;
}

std::vector<Trace> lines(const Outcome& o, const std::string& prefix) {
    std::vector<Trace> r;
    for (const Trace& t : o.trace)
        if (t.text.rfind(prefix, 0) == 0) r.push_back(t);
    return r;
}

int find(const Outcome& o, const std::string& text, int from) {
    for (int i = from; i < static_cast<int>(o.trace.size()); ++i)
        if (o.trace[i].text == text) return i;
    return -1;
}

} // namespace gametest
