// The comparison rows: every LUMINAR operation next to its peer (memcpy or
// memset of the same bytes, Allegro 4 on an 8-bit memory bitmap, or a time
// limit), named "row/<operation>/<side>" so that a report can pair them.
// Before a row is timed, both sides' pixels are checked against each other
// (or against the expected picture); a row whose pixels differ is skipped
// with an error. Run with --benchmark_enable_random_interleaving and
// repetitions, the two sides of a row run in turns on the same machine
// state; scripts/bench.sh does that and prints the table of ratios.
//
// PCX files go to a tmpfs folder (LUMINAR_BENCH_DIR, else /dev/shm, else the
// temporary folder) for every side alike; with LUMINAR_BENCH_DIR the test
// pictures stay there (name.pcx and name.raw), so that Pillow can be timed
// on the same files afterwards.
#include "core/core.h"
#include "devices/devices.h"
#include "game/game.h"
#include "game/module.h"
#include "imagefile/pcx.h"
#include "platform/display.h"
#include "platform/session.h"
#include "shapes/shapes.h"

#include "natural_picture.h"
#include "peer_allegro.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using luminar::fillinfo;
using luminar::i16;

// A fresh headless session whose script keeps one event pending, so that
// polling never runs idle; the graphics mode on, the context as at start.
void fresh_session() {
    platform::Options o;
    o.headless = true;
    o.script_text = "at 1000000000 key x\n";
    platform::start(o);
    platform::set_graphics_mode();
    luminar::reset_drawinfo();
}

std::uint8_t* screen() {
    return platform::screen();
}

// The folder of the PCX files; made on first use. Without LUMINAR_BENCH_DIR
// it is removed when the program ends (g_cleanup is destroyed before
// g_dir, which is declared first).
std::string g_dir;

std::string bench_dir() {
    if (g_dir.empty()) {
        if (const char* d = std::getenv("LUMINAR_BENCH_DIR"); d && *d) {
            g_dir = d;
        } else {
            std::error_code ec;
            const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                                  : fs::temp_directory_path();
            g_dir = (base / ("luminar-bench-" + std::to_string(::getpid()))).string();
        }
    }
    std::error_code ec;
    fs::create_directories(g_dir, ec);
    return g_dir;
}

struct DirCleanup {
    ~DirCleanup() {
        if (g_dir.empty() || std::getenv("LUMINAR_BENCH_DIR")) return;
        std::error_code ec;
        fs::remove_all(g_dir, ec);
    }
} g_cleanup;

// Puts a picture on the screen and its colours in the colour table.
void show(const benchpics::Picture& p) {
    std::memcpy(screen(), p.pixels.data(), p.pixels.size());
    luminar::setpal(std::string(p.palette.begin(), p.palette.end()));
}

// The test picture's PCX file (written by savepcx) and its raw pixels.
std::string picture_file(const std::string& name) {
    const std::string pcx = bench_dir() + "/" + name + ".pcx";
    if (!fs::exists(pcx)) {
        const benchpics::Picture p = name == "noise" ? benchpics::noise() : benchpics::landscape();
        fresh_session();
        show(p);
        luminar::savepcx(pcx);
        std::ofstream(bench_dir() + "/" + name + ".raw", std::ios::binary)
            .write(reinterpret_cast<const char*>(p.pixels.data()), 64000);
    }
    return pcx;
}

bool same_screen(const std::uint8_t* a, const std::uint8_t* b) {
    return std::memcmp(a, b, 64000) == 0;
}

bool need_allegro(benchmark::State& state) {
    if (peer_allegro::available()) return true;
    state.SkipWithError("built without Allegro 4");
    return false;
}

// Registers fn under "row/<row>/<side>".
void add(const std::string& row, const std::string& side,
         std::function<void(benchmark::State&)> fn) {
    benchmark::RegisterBenchmark(("row/" + row + "/" + side).c_str(),
                                 [fn](benchmark::State& s) { fn(s); });
}

// A w x h image block with pixel (c, r) = f(c, r), and the same pixels as
// rows of bytes.
struct Block {
    std::vector<std::int16_t> words;
    std::vector<std::uint8_t> bytes;
};
template <class F> Block block_of(int w, int h, F f) {
    Block b;
    b.words.assign(2 + (static_cast<std::size_t>(w) * h + 1) / 2, 0);
    b.words[0] = static_cast<std::int16_t>(w * 8);
    b.words[1] = static_cast<std::int16_t>(h);
    auto* p = reinterpret_cast<std::uint8_t*>(b.words.data()) + 4;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            b.bytes.push_back(*p++ = static_cast<std::uint8_t>(f(c, r)));
    return b;
}

// A filled circle of colours on colour 0 (about 20% transparent).
Block sprite(int size) {
    return block_of(size, size, [size](int c, int r) {
        const int dx = 2 * c + 1 - size, dy = 2 * r + 1 - size;
        return dx * dx + dy * dy <= size * size ? 1 + ((c * 3 + r) & 127) : 0;
    });
}

// 64,000 bytes aligned like the screen (64 bytes), for the references.
struct Buffer {
    alignas(64) std::uint8_t bytes[64000];
};

void rows_memory() {
    add("block_fullscreen_mode0", "memcpy", [](benchmark::State& state) {
        auto src = std::make_unique<Buffer>(), dst = std::make_unique<Buffer>();
        std::memset(src->bytes, 7, sizeof src->bytes);
        for (auto _ : state) {
            std::memcpy(dst->bytes, src->bytes, 64000);
            benchmark::ClobberMemory();
        }
    });
    add("block_fullscreen_mode0", "luminar", [](benchmark::State& state) {
        fresh_session();
        const Block b = block_of(320, 200, [](int c, int r) { return (c ^ r) & 255; });
        luminar::gput(0, 0, 65535, 65535, b.words);
        if (!same_screen(screen(), b.bytes.data())) state.SkipWithError("pixels differ");
        for (auto _ : state) {
            luminar::gput(0, 0, 65535, 65535, b.words);
            benchmark::ClobberMemory();
        }
    });
    add("fillrect_fullscreen_solid", "memset", [](benchmark::State& state) {
        auto dst = std::make_unique<Buffer>();
        int c = 0;
        for (auto _ : state) {
            std::memset(dst->bytes, ++c & 255, 64000);
            benchmark::ClobberMemory();
        }
    });
    add("fillrect_fullscreen_solid", "luminar", [](benchmark::State& state) {
        fresh_session();
        luminar::fillrect(0, 0, 319, 199, 9, 0, 2, fillinfo{});
        if (std::count(screen(), screen() + 64000, 9) != 64000) state.SkipWithError("pixels differ");
        i16 c = 0;
        for (auto _ : state) {
            luminar::fillrect(0, 0, 319, 199, ++c & 255, 0, 2, fillinfo{});
            benchmark::ClobberMemory();
        }
    });
}

void rows_sprites_lines() {
    for (int size : {8, 16}) {
        const std::string row = "sprite_" + std::to_string(size) + "x" + std::to_string(size);
        add(row, "luminar", [size](benchmark::State& state) {
            fresh_session();
            const Block b = sprite(size);
            luminar::setmode(4);
            if (peer_allegro::available()) {
                std::memset(screen(), 200, 64000);
                std::memset(peer_allegro::pixels(), 200, 64000);
                peer_allegro::set_source(b.bytes.data(), size, size);
                peer_allegro::draw_source_sprite(100, 80);
                luminar::gput(100, 80, 65535, 65535, b.words);
                if (!same_screen(screen(), peer_allegro::pixels()))
                    state.SkipWithError("pixels differ");
            }
            for (auto _ : state) {
                luminar::gput(100, 80, 65535, 65535, b.words);
                benchmark::ClobberMemory();
            }
        });
        add(row, "allegro4", [size](benchmark::State& state) {
            if (!need_allegro(state)) return;
            const Block b = sprite(size);
            peer_allegro::set_source(b.bytes.data(), size, size);
            for (auto _ : state) {
                peer_allegro::draw_source_sprite(100, 80);
                benchmark::ClobberMemory();
            }
        });
    }
    // Lines: the two libraries step diagonals by different rules, so the
    // check is on the pixel count of the line.
    for (int xr : {0, 1}) {
        const std::string row = std::string("line_diagonal_") + (xr ? "xor" : "solid");
        add(row, "luminar", [xr](benchmark::State& state) {
            fresh_session();
            if (peer_allegro::available()) {
                std::memset(screen(), 0, 64000);
                std::memset(peer_allegro::pixels(), 0, 64000);
                luminar::gline(0, 0, 319, 199, 255);
                peer_allegro::set_xor(false);
                peer_allegro::line(0, 0, 319, 199, 255);
                if (std::count(screen(), screen() + 64000, 255) !=
                    std::count(peer_allegro::pixels(), peer_allegro::pixels() + 64000, 255))
                    state.SkipWithError("pixel counts differ");
            }
            luminar::setmode(xr ? 3 : 0);
            for (auto _ : state) {
                luminar::gline(0, 0, 319, 199, 255);
                benchmark::ClobberMemory();
            }
        });
        add(row, "allegro4", [xr](benchmark::State& state) {
            if (!need_allegro(state)) return;
            peer_allegro::set_xor(xr != 0);
            for (auto _ : state) {
                peer_allegro::line(0, 0, 319, 199, 255);
                benchmark::ClobberMemory();
            }
            peer_allegro::set_xor(false);
        });
    }
}

// Filled ellipses round the screen's centre, named by their radii. The two
// libraries round the outline differently, so the check is that the pixel
// counts agree within 3%.
void rows_ellipses() {
    const int radii[][2] = {{10, 6}, {20, 12}, {40, 24}, {80, 48}, {159, 99}};
    for (const auto& r : radii) {
        const int a = r[0], b = r[1];
        const std::string row = "fillellipse_r" + std::to_string(a) + "x" + std::to_string(b);
        add(row, "luminar", [a, b](benchmark::State& state) {
            fresh_session();
            if (peer_allegro::available()) {
                std::memset(screen(), 0, 64000);
                std::memset(peer_allegro::pixels(), 0, 64000);
                luminar::fillellipse(160, 100, a, b, 5, 0, 2, fillinfo{});
                peer_allegro::ellipsefill(160, 100, a, b, 5);
                const auto ours = std::count(screen(), screen() + 64000, 5);
                const auto theirs =
                    std::count(peer_allegro::pixels(), peer_allegro::pixels() + 64000, 5);
                if (std::abs(ours - theirs) * 100 > 3 * theirs)
                    state.SkipWithError("pixel counts differ");
            }
            i16 c = 0;
            for (auto _ : state) {
                luminar::fillellipse(160, 100, a, b, ++c & 255, 0, 2, fillinfo{});
                benchmark::ClobberMemory();
            }
        });
        add(row, "allegro4", [a, b](benchmark::State& state) {
            if (!need_allegro(state)) return;
            int c = 0;
            for (auto _ : state) {
                peer_allegro::ellipsefill(160, 100, a, b, ++c & 255);
                benchmark::ClobberMemory();
            }
        });
    }
}

// Floods of a w x h region: the inside of a box outline in the screen's
// middle (the whole screen for 320 x 200), refilled in turn with colours
// 2 and 1 from its centre.
void rows_floods() {
    const int sizes[][2] = {{20, 15}, {40, 30}, {80, 60}, {160, 120}, {320, 200}};
    for (const auto& sz : sizes) {
        const int w = sz[0], h = sz[1];
        const int x0 = 160 - w / 2, y0 = 100 - h / 2; // the region's top-left pixel
        const std::string row = "flood_" + std::to_string(w) + "x" + std::to_string(h);
        const auto prepare = [=](std::uint8_t* pixels, auto&& box) {
            std::memset(pixels, 1, 64000);
            if (w < 320) box(x0 - 1, y0 - 1, x0 + w, y0 + h);
        };
        add(row, "luminar", [=](benchmark::State& state) {
            fresh_session();
            prepare(screen(), [](int a, int b, int c, int d) {
                luminar::rectangle(a, b, c, d, 4, 0, 1);
            });
            if (peer_allegro::available()) {
                prepare(peer_allegro::pixels(),
                        [](int a, int b, int c, int d) { peer_allegro::rect(a, b, c, d, 4); });
                luminar::setfgd(2);
                luminar::flood(160, 100, fillinfo{});
                peer_allegro::floodfill(160, 100, 2);
                if (!same_screen(screen(), peer_allegro::pixels()) ||
                    std::count(screen(), screen() + 64000, 2) != w * h)
                    state.SkipWithError("pixels differ");
            }
            i16 c = 1;
            for (auto _ : state) {
                c = static_cast<i16>(3 - c);
                luminar::setfgd(c);
                luminar::flood(160, 100, fillinfo{});
                benchmark::ClobberMemory();
            }
        });
        add(row, "allegro4", [=](benchmark::State& state) {
            if (!need_allegro(state)) return;
            prepare(peer_allegro::pixels(),
                    [](int a, int b, int c, int d) { peer_allegro::rect(a, b, c, d, 4); });
            int c = 1;
            for (auto _ : state) {
                c = 3 - c;
                peer_allegro::floodfill(160, 100, c);
                benchmark::ClobberMemory();
            }
        });
    }
}

// PCX files of the test pictures on tmpfs: decoding the landscape, and
// encoding the landscape and the noise screen.
void rows_pcx() {
    add("pcx_decode_landscape", "luminar", [](benchmark::State& state) {
        const std::string file = picture_file("landscape");
        fresh_session();
        luminar::loadpcx(file);
        if (!same_screen(screen(), benchpics::landscape().pixels.data()))
            state.SkipWithError("pixels differ");
        for (auto _ : state) {
            luminar::loadpcx(file);
            benchmark::ClobberMemory();
        }
    });
    add("pcx_decode_landscape", "allegro4", [](benchmark::State& state) {
        if (!need_allegro(state)) return;
        const std::string file = picture_file("landscape");
        if (!peer_allegro::load_pcx(file.c_str(), true) ||
            !same_screen(peer_allegro::pixels(), benchpics::landscape().pixels.data()))
            state.SkipWithError("pixels differ");
        for (auto _ : state) {
            peer_allegro::load_pcx(file.c_str(), false);
            benchmark::ClobberMemory();
        }
    });
    for (const std::string name : {"landscape", "noise"}) {
        const std::string row = "pcx_encode_" + name;
        const auto pic = [name] {
            return name == "noise" ? benchpics::noise() : benchpics::landscape();
        };
        add(row, "luminar", [=](benchmark::State& state) {
            picture_file(name);
            const std::string out = bench_dir() + "/" + name + ".luminar.pcx";
            const benchpics::Picture p = pic();
            fresh_session();
            show(p);
            luminar::savepcx(out);
            if (peer_allegro::available() && (!peer_allegro::load_pcx(out.c_str(), true) ||
                                              !same_screen(peer_allegro::pixels(), p.pixels.data())))
                state.SkipWithError("pixels differ");
            for (auto _ : state)
                luminar::savepcx(out);
        });
        add(row, "allegro4", [=](benchmark::State& state) {
            if (!need_allegro(state)) return;
            const std::string out = bench_dir() + "/" + name + ".allegro.pcx";
            const benchpics::Picture p = pic();
            std::memcpy(peer_allegro::pixels(), p.pixels.data(), 64000);
            for (auto _ : state)
                peer_allegro::save_pcx(out.c_str(), p.palette.data());
        });
    }
}

namespace ks = kestrevance;

// One frame of the game's watch loop at the same mid-flight moment each
// time, against the time limit (the report supplies the limit). The trace
// is kept in memory as the game keeps it; no one reads it here.
void rows_game() {
    add("game_frame", "luminar", [](benchmark::State& state) {
        auto fresh = [] {
            platform::Options o;
            o.headless = true;
            o.script_text = "at 0 mouse 160 100 0\nat 1000000000 key x\n";
            platform::start(o);
            platform::set_graphics_mode();
            luminar::reset_drawinfo();
            ks::g = ks::State{};
            ks::prepare_assets(KESTREVANCE_SHEET);
            ks::start_watch();
        };
        fresh();
        std::int64_t n = 0;
        for (auto _ : state) {
            ks::g.buttons = 0;
            ks::g.missileon = -1;
            ks::g.mx = 140, ks::g.my = 60, ks::g.mdx = 1, ks::g.mdy = 3;
            ks::g.interceptoron = -1;
            ks::g.ix = 200, ks::g.iy = 130, ks::g.idx = -8, ks::g.idy = -4;
            ks::frame();
            if (++n % 200000 == 0) { // a new session now and then keeps the trace small
                state.PauseTiming();
                fresh();
                state.ResumeTiming();
            }
        }
    });
}

const bool g_registered = [] {
    rows_memory();
    rows_sprites_lines();
    rows_ellipses();
    rows_floods();
    rows_pcx();
    rows_game();
    return true;
}();

} // namespace
