// Speed of Kestrevance's own work, headless and flat out: the tones that
// pace the game in a window take no time here, so what is measured is the
// work a frame does besides waiting (two sprite saves and draws, the
// crosshair twice, four colour writes, two restores, the moves), and a
// whole scripted watch from the asset preparation to its last frame.
#include <benchmark/benchmark.h>

#include <string>

#include "core/core.h"
#include "game/game.h"
#include "game/module.h"
#include "platform/display.h"
#include "platform/session.h"

namespace {

namespace ks = kestrevance;

std::string sheet() {
    return KESTREVANCE_SHEET;
}

// A session whose script never runs out, so the virtual clock can run on.
void start_session(const std::string& script) {
    platform::Options o;
    o.headless = true;
    o.script_text = script + "at 1000000000 key x\n";
    platform::start(o);
    luminar::reset_drawinfo();
}

// Leaves a plain session behind for the other benchmarks of the program.
void plain_session() {
    platform::Options o;
    o.headless = true;
    platform::start(o);
    platform::set_graphics_mode();
    luminar::reset_drawinfo();
}

// The same mid-flight moment before every frame: a missile and an
// interceptor in the sky, the mouse still.
void set_mid_flight() {
    ks::g.buttons = 0;
    ks::g.missileon = -1;
    ks::g.mx = 140, ks::g.my = 60, ks::g.mdx = 1, ks::g.mdy = 3;
    ks::g.interceptoron = -1;
    ks::g.ix = 200, ks::g.iy = 130, ks::g.idx = -8, ks::g.idy = -4;
}

void BM_GameFrame(benchmark::State& state) {
    auto fresh = [] {
        start_session("at 0 mouse 160 100 0\n");
        platform::set_graphics_mode();
        ks::g = ks::State{};
        ks::prepare_assets(sheet());
        ks::start_watch();
    };
    fresh();
    std::int64_t n = 0;
    for (auto _ : state) {
        set_mid_flight();
        ks::frame();
        // The trace keeps every tone and colour write; start afresh now and
        // then so that it stays small.
        if (++n % 200000 == 0) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    plain_session();
}
BENCHMARK(BM_GameFrame);

struct Stop {};

void BM_GameScriptedWatch(benchmark::State& state) {
    std::int64_t frames = 0;
    for (auto _ : state) {
        start_session("at 1 mouse 160 100 0\n");
        ks::set_tick_observer([&frames](const ks::State& s) {
            ++frames;
            if (s.missilesleft < 0) throw Stop{}; // the watch's last frame
        });
        try {
            ks::run(sheet());
        } catch (const Stop&) {
        }
        ks::set_tick_observer({});
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_watch"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    plain_session();
}
BENCHMARK(BM_GameScriptedWatch)->Unit(benchmark::kMillisecond);

} // namespace
