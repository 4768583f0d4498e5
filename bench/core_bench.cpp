// Speed of the graphics core's hot routines (gput, gline, gprt), next to
// memcpy and memset of the same bytes and, where Allegro 4 is installed, to
// Allegro 4's sprite and line routines on an 8-bit memory bitmap.
#include "core/core.h"
#include "platform/display.h"
#include "platform/session.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// One headless session for the whole program, started on first use.
std::uint8_t* core_screen() {
    static const bool started = [] {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        platform::set_graphics_mode();
        luminar::reset_drawinfo();
        return true;
    }();
    (void)started;
    return platform::screen();
}

// A w x h image block with pixel (c, r) = f(c, r).
template <class F> std::vector<std::int16_t> block_of(int w, int h, F f) {
    std::vector<std::int16_t> a(2 + (static_cast<std::size_t>(w) * h + 1) / 2, 0);
    a[0] = static_cast<std::int16_t>(w * 8);
    a[1] = static_cast<std::int16_t>(h);
    auto* p = reinterpret_cast<std::uint8_t*>(a.data()) + 4;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            *p++ = static_cast<std::uint8_t>(f(c, r));
    return a;
}

// A sprite: a filled circle of colours on colour 0 (about 20% transparent).
int sprite_pixel(int c, int r, int size) {
    const int dx = 2 * c + 1 - size, dy = 2 * r + 1 - size;
    return dx * dx + dy * dy <= size * size ? 1 + ((c * 3 + r) & 127) : 0;
}

// ---- Reference: plain memory operations ----

void BM_memcpy_64000(benchmark::State& state) {
    std::vector<std::uint8_t> src(64000, 7), dst(64000);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), 64000);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_memcpy_64000);

void BM_memset_64000(benchmark::State& state) {
    std::vector<std::uint8_t> dst(64000);
    for (auto _ : state) {
        std::memset(dst.data(), 9, 64000);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_memset_64000);

// The C library's memset itself: with a constant length the compiler would
// expand an inline string store instead, which is slower than the library.
void BM_memset_320(benchmark::State& state) {
    std::vector<std::uint8_t> dst(320);
    for (auto _ : state) {
        std::size_t n = 320;
        asm("" : "+r"(n));
        benchmark::DoNotOptimize(dst.data());
        std::memset(dst.data(), 9, n);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_memset_320);

// ---- LUMINAR ----

void BM_gput_fullscreen_mode0(benchmark::State& state) {
    core_screen();
    const auto block = block_of(320, 200, [](int c, int r) { return c ^ r; });
    luminar::setmode(0);
    for (auto _ : state) {
        luminar::gput(0, 0, 65535, 65535, block);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_gput_fullscreen_mode0);

void BM_gput_mode4(benchmark::State& state) {
    core_screen();
    const int size = static_cast<int>(state.range(0));
    const auto block =
        block_of(size, size, [size](int c, int r) { return sprite_pixel(c, r, size); });
    luminar::setmode(4);
    for (auto _ : state) {
        luminar::gput(100, 80, 65535, 65535, block);
        benchmark::ClobberMemory();
    }
    luminar::setmode(0);
}
BENCHMARK(BM_gput_mode4)->Arg(16)->Arg(8);

void BM_gline_320(benchmark::State& state) {
    core_screen();
    luminar::setmode(static_cast<std::int16_t>(state.range(0)));
    for (auto _ : state) {
        luminar::gline(0, 100, 319, 100, 255);
        benchmark::ClobberMemory();
    }
    luminar::setmode(0);
}
BENCHMARK(BM_gline_320)->Arg(0)->Arg(3);

void BM_gline_diagonal(benchmark::State& state) {
    core_screen();
    luminar::setmode(static_cast<std::int16_t>(state.range(0)));
    for (auto _ : state) {
        luminar::gline(0, 0, 319, 199, 255);
        benchmark::ClobberMemory();
    }
    luminar::setmode(0);
}
BENCHMARK(BM_gline_diagonal)->Arg(0)->Arg(3);

void BM_gprt_40(benchmark::State& state) {
    core_screen();
    for (auto _ : state) {
        luminar::gprt(12, 1, "Impacted: 12    Intercepted: 7   Wave 03");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_gprt_40);

} // namespace

#ifdef HAVE_ALLEGRO4
// Allegro's headers define names that clash easily (fixed, PI, screen,
// key, MIN/MAX...): they are included last, here only, with no magic main.
#define ALLEGRO_NO_MAGIC_MAIN
#define ALLEGRO_NO_FIX_ALIASES
#define ALLEGRO_NO_COMPATIBILITY
#include <allegro.h>
#ifdef PI
#undef PI
#endif

namespace {

BITMAP* allegro_target() {
    static BITMAP* bmp = [] {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(8);
        return create_bitmap_ex(8, 320, 200);
    }();
    return bmp;
}

BITMAP* allegro_block(int w, int h, int (*f)(int, int, int), int arg) {
    BITMAP* b = create_bitmap_ex(8, w, h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            putpixel(b, c, r, f(c, r, arg));
    return b;
}

void BM_allegro_blit_fullscreen(benchmark::State& state) {
    BITMAP* dst = allegro_target();
    BITMAP* src = allegro_block(
        320, 200, [](int c, int r, int) { return (c ^ r) & 255; }, 0);
    for (auto _ : state) {
        blit(src, dst, 0, 0, 0, 0, 320, 200);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
    destroy_bitmap(src);
}
BENCHMARK(BM_allegro_blit_fullscreen);

void BM_allegro_draw_sprite(benchmark::State& state) {
    BITMAP* dst = allegro_target();
    const int size = static_cast<int>(state.range(0));
    BITMAP* spr = allegro_block(size, size, sprite_pixel, size);
    for (auto _ : state) {
        draw_sprite(dst, spr, 100, 80);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(spr);
}
BENCHMARK(BM_allegro_draw_sprite)->Arg(16)->Arg(8);

// Arg 0: solid drawing; arg 3: exclusive-or drawing.
void set_allegro_mode(int m) {
    drawing_mode(m == 3 ? DRAW_MODE_XOR : DRAW_MODE_SOLID, nullptr, 0, 0);
}

void BM_allegro_hline_320(benchmark::State& state) {
    BITMAP* dst = allegro_target();
    set_allegro_mode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        hline(dst, 0, 100, 319, 255);
        benchmark::ClobberMemory();
    }
    set_allegro_mode(0);
}
BENCHMARK(BM_allegro_hline_320)->Arg(0)->Arg(3);

void BM_allegro_line_320(benchmark::State& state) {
    BITMAP* dst = allegro_target();
    set_allegro_mode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        line(dst, 0, 100, 319, 100, 255);
        benchmark::ClobberMemory();
    }
    set_allegro_mode(0);
}
BENCHMARK(BM_allegro_line_320)->Arg(0)->Arg(3);

void BM_allegro_line_diagonal(benchmark::State& state) {
    BITMAP* dst = allegro_target();
    set_allegro_mode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        line(dst, 0, 0, 319, 199, 255);
        benchmark::ClobberMemory();
    }
    set_allegro_mode(0);
}
BENCHMARK(BM_allegro_line_diagonal)->Arg(0)->Arg(3);

} // namespace
#endif // HAVE_ALLEGRO4
