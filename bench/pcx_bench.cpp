// PCX reader and writer: loading and saving a full 320 x 200 screen of a
// dithered gradient, headless. For comparison the same run times Pillow
// (Debian's python3-pil, through /usr/bin/python3) on the same file and
// reports its time and our speed-up as counters.
#include "core/core.h"
#include "devices/devices.h"
#include "imagefile/pcx.h"
#include "platform/display.h"
#include "platform/session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// On tmpfs where there is one, so that the file's medium (memory) is the
// same as for the peers, and no disk flush is timed.
std::string bench_file(const char* what) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::is_directory("/dev/shm", ec)
                                          ? std::filesystem::path("/dev/shm")
                                          : std::filesystem::temp_directory_path();
    return (dir /
            ("luminar_pcx_bench_" + std::to_string(::getpid()) + "_" + what + ".pcx"))
        .string();
}

// A diagonal gradient over 64 colours, dithered between neighbouring
// colours the way the fill engine dithers: mostly short runs.
void draw_dithered_gradient() {
    platform::Options o;
    o.headless = true;
    platform::start(o);
    luminar::reset_drawinfo();
    std::uint8_t* s = platform::screen();
    std::uint32_t seed = 2024;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int v = (x + y) * 63 * 32 / 518; // 0..63 * 32
            seed = seed * 1103515245u + 12345u;
            const int idx = v / 32 + (static_cast<int>((seed >> 16) & 31) < v % 32 ? 1 : 0);
            s[y * 320 + x] = static_cast<std::uint8_t>(32 + std::min(idx, 63));
        }
    std::string pal(768, '\0');
    for (int i = 0; i < 256; ++i) {
        pal[3 * i] = static_cast<char>(i & 63);
        pal[3 * i + 1] = static_cast<char>((i / 4) & 63);
        pal[3 * i + 2] = static_cast<char>(63 - (i & 63));
    }
    luminar::setpal(pal);
}

// Times Pillow once on file: best of 5 repeats of 200 opens-and-decodes
// ("load") or encodes-and-writes ("save"), in microseconds of process CPU
// time a call (CPU time, like ours below, so that a busy machine does not
// skew the comparison); a negative number when Pillow is not available.
double pillow_microseconds(const std::string& file, const char* what) {
    const std::string stmt = std::string(what) == std::string("load")
                                 ? "Image.open(p).load()"
                                 : "im.save(q, format=\"PCX\")";
    const std::string cmd = "/usr/bin/python3 -c 'import time, timeit\n"
                            "from PIL import Image\n"
                            "p = \"" +
                            file +
                            "\"\n"
                            "q = p + \".pillow.pcx\"\n"
                            "im = Image.open(p); im.load()\n"
                            "t = min(timeit.repeat(lambda: " +
                            stmt +
                            ", number=200, repeat=5, "
                            "timer=time.process_time)) / 200\n"
                            "print(t * 1e6)' 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    double us = -1;
    if (std::fscanf(pipe, "%lf", &us) != 1) us = -1;
    ::pclose(pipe);
    std::error_code ec;
    std::filesystem::remove(file + ".pillow.pcx", ec);
    return us;
}

double cpu_seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Pillow's CPU time a call and how many times faster our CPU time is.
void report(benchmark::State& state, double ours_us, double pillow_us) {
    state.counters["pillow_cpu_us"] = pillow_us;
    if (pillow_us > 0 && ours_us > 0) state.counters["speedup_vs_pillow"] = pillow_us / ours_us;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * platform::kScreenBytes);
}

void BM_savepcx_dithered_gradient(benchmark::State& state) {
    draw_dithered_gradient();
    const std::string file = bench_file("save");
    const double start = cpu_seconds();
    for (auto _ : state)
        luminar::savepcx(file);
    const double ours_us = (cpu_seconds() - start) * 1e6 / static_cast<double>(state.iterations());
    static const double pillow_us = pillow_microseconds(file, "save"); // once a run
    report(state, ours_us, pillow_us);
    std::filesystem::remove(file);
    platform::stop();
}
BENCHMARK(BM_savepcx_dithered_gradient)->Unit(benchmark::kMicrosecond);

void BM_loadpcx_dithered_gradient(benchmark::State& state) {
    draw_dithered_gradient();
    const std::string file = bench_file("load");
    luminar::savepcx(file);
    const double start = cpu_seconds();
    for (auto _ : state)
        luminar::loadpcx(file);
    const double ours_us = (cpu_seconds() - start) * 1e6 / static_cast<double>(state.iterations());
    static const double pillow_us = pillow_microseconds(file, "load"); // once a run
    report(state, ours_us, pillow_us);
    std::filesystem::remove(file);
    platform::stop();
}
BENCHMARK(BM_loadpcx_dithered_gradient)->Unit(benchmark::kMicrosecond);

} // namespace
