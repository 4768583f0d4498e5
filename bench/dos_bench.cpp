// Directory search: one findfirst over a folder of 10,000 long names that
// share their first six characters, so that every name needs an alias
// numbered past those before it.
#include "tools/dos.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void BM_FindFirstSharedStarts(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int count = static_cast<int>(state.range(0));
    const fs::path dir =
        fs::temp_directory_path() / ("luminar_dos_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int i = 0; i < count; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "sharedname_%05d.data", i);
        std::ofstream(dir / name).put('x');
    }
    const std::string pattern = (dir / "*.*").string();
    std::array<char, luminar::kSearchRecordBytes> record;
    for (auto _ : state) {
        record.fill(' ');
        benchmark::DoNotOptimize(luminar::findfirst(0, pattern, record));
    }
    state.SetItemsProcessed(state.iterations() * count);
    fs::remove_all(dir);
}
BENCHMARK(BM_FindFirstSharedStarts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
