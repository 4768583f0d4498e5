// Shapes and fills: full-screen fillrect (solid and as a dithered vertical
// gradient), a fillellipse of radii 50 x 30 (solid and radial), flood of the empty
// screen and of a 200 x 150 box, headless. A 64,000-byte memset is the
// yardstick for the solid fill, and when Allegro 4 is installed its
// rectfill, ellipsefill and floodfill on an 8-bit memory bitmap run in the
// same program for comparison. The keyboard poll that flood makes per span
// is timed on its own.
#include "core/core.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/session.h"
#include "shapes/shapes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#ifdef HAVE_ALLEGRO4
#include <cerrno>
#include <cstdlib>
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>
#endif

namespace {

using luminar::fillinfo;
using luminar::i16;

// A headless session that never runs idle: its script keeps one event
// pending far in the future.
void session() {
    static bool started = false;
    if (started) return;
    platform::Options o;
    o.headless = true;
    o.script_text = "at 100000000 key x\n";
    platform::start(o);
    luminar::reset_drawinfo();
    started = true;
}

void clearscreen(int c) {
    std::memset(platform::screen(), c, platform::kScreenBytes);
}

void BM_Memset64000(benchmark::State& state) {
    session();
    std::uint8_t* s = platform::screen();
    int c = 0;
    for (auto _ : state) {
        std::memset(s, ++c & 255, platform::kScreenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * platform::kScreenBytes);
}
BENCHMARK(BM_Memset64000);

void BM_FillrectSolidFullScreen(benchmark::State& state) {
    session();
    luminar::setmode(0);
    i16 c = 0;
    for (auto _ : state) {
        luminar::fillrect(0, 0, 319, 199, ++c & 255, 0, 2, fillinfo{});
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * platform::kScreenBytes);
}
BENCHMARK(BM_FillrectSolidFullScreen);

void BM_FillrectDitheredGradientFullScreen(benchmark::State& state) {
    session();
    luminar::setmode(0);
    luminar::setfgd(176);
    luminar::setbkg(191);
    for (auto _ : state) {
        luminar::fillrect(0, 0, 319, 199, 176, 191, 2, fillinfo{-1, -1, 0, 0});
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * platform::kScreenBytes);
}
BENCHMARK(BM_FillrectDitheredGradientFullScreen);

// Ellipses of radii 50 and 30 in the middle.
void BM_FillellipseSolid_r50x30(benchmark::State& state) {
    session();
    luminar::setmode(0);
    i16 c = 0;
    for (auto _ : state) {
        luminar::fillellipse(160, 100, 50, 30, ++c & 255, 0, 2, fillinfo{});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillellipseSolid_r50x30);

void BM_FillellipseRadial_r50x30(benchmark::State& state) {
    session();
    luminar::setmode(0);
    for (auto _ : state) {
        luminar::fillellipse(160, 100, 50, 30, 32, 47, 2, fillinfo{0, -1, 0, 1});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillellipseRadial_r50x30);

// Each flood refills the same region in the other of two colours.
void BM_FloodEmptyScreen(benchmark::State& state) {
    session();
    luminar::setmode(0);
    clearscreen(1);
    i16 c = 1;
    for (auto _ : state) {
        c = static_cast<i16>(3 - c);
        luminar::setfgd(c);
        luminar::flood(160, 100, fillinfo{});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * platform::kScreenBytes);
}
BENCHMARK(BM_FloodEmptyScreen);

void BM_FloodBox200x150(benchmark::State& state) {
    session();
    luminar::setmode(0);
    clearscreen(1);
    luminar::rectangle(59, 24, 260, 175, 4, 0, 1); // interior 200 x 150
    i16 c = 1;
    for (auto _ : state) {
        c = static_cast<i16>(3 - c);
        luminar::setfgd(c);
        luminar::flood(160, 100, fillinfo{});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 200 * 150);
}
BENCHMARK(BM_FloodBox200x150);

void BM_PaintBox200x150(benchmark::State& state) {
    session();
    luminar::setmode(0);
    clearscreen(1);
    luminar::rectangle(59, 24, 260, 175, 4, 0, 1);
    luminar::setbkg(4);
    i16 c = 1;
    for (auto _ : state) {
        c = static_cast<i16>(3 - c);
        luminar::setfgd(c);
        luminar::paint(160, 100, fillinfo{});
        benchmark::ClobberMemory();
    }
    luminar::setbkg(0);
    state.SetItemsProcessed(state.iterations() * 200 * 150);
}
BENCHMARK(BM_PaintBox200x150);

// The keyboard poll flood makes after every search step.
void BM_HeadlessKeyPoll(benchmark::State& state) {
    session();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::inkey());
}
BENCHMARK(BM_HeadlessKeyPoll);

#ifdef HAVE_ALLEGRO4

BITMAP* allegrobitmap() {
    static BITMAP* bmp = nullptr;
    if (!bmp) {
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
        set_color_depth(8);
        bmp = create_bitmap_ex(8, 320, 200);
    }
    return bmp;
}

void BM_Allegro4_Rectfill(benchmark::State& state) {
    BITMAP* bmp = allegrobitmap();
    int c = 0;
    for (auto _ : state) {
        rectfill(bmp, 0, 0, 319, 199, ++c & 255);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_Allegro4_Rectfill);

void BM_Allegro4_Ellipsefill_r50x30(benchmark::State& state) {
    BITMAP* bmp = allegrobitmap();
    int c = 0;
    for (auto _ : state) {
        ellipsefill(bmp, 160, 100, 50, 30, ++c & 255);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Allegro4_Ellipsefill_r50x30);

void BM_Allegro4_FloodfillEmptyScreen(benchmark::State& state) {
    BITMAP* bmp = allegrobitmap();
    clear_to_color(bmp, 1);
    int c = 1;
    for (auto _ : state) {
        c = 3 - c;
        floodfill(bmp, 160, 100, c);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_Allegro4_FloodfillEmptyScreen);

void BM_Allegro4_FloodfillBox200x150(benchmark::State& state) {
    BITMAP* bmp = allegrobitmap();
    clear_to_color(bmp, 1);
    rect(bmp, 59, 24, 260, 175, 4);
    int c = 1;
    for (auto _ : state) {
        c = 3 - c;
        floodfill(bmp, 160, 100, c);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 200 * 150);
}
BENCHMARK(BM_Allegro4_FloodfillBox200x150);

#endif // HAVE_ALLEGRO4

} // namespace
