// The fuzz targets over their committed seed corpora, in the normal test
// run: every seed runs without a fault, and a target runs from whatever
// state the inputs before it left behind.
#include "targets/targets.h"

#include "platform/internal.h"
#include "platform/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Target = int (*)(const std::uint8_t*, std::size_t);

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run(Target t, const std::string& bytes) {
    return t(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

struct Corpus {
    const char* name;
    Target target;
};

const Corpus kCorpora[] = {{"pcx_reader", fuzz::pcx_reader},
                           {"script_parser", fuzz::script_parser},
                           {"layout_reader", fuzz::layout_reader},
                           {"dos_paths", fuzz::dos_paths}};

TEST(FuzzSeeds, EveryTargetRunsEverySeedAndTheEmptyInput) {
    const fs::path cwd = fs::current_path();
    for (const auto& c : kCorpora) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::path(FUZZ_CORPUS_DIR) / c.name;
        std::vector<fs::path> seeds;
        for (const auto& e : fs::directory_iterator(dir))
            seeds.push_back(e.path());
        EXPECT_GE(seeds.size(), 2u) << "seed corpus " << dir << " is (nearly) empty";
        for (const auto& s : seeds) {
            SCOPED_TRACE(s.filename().string());
            EXPECT_NO_THROW(EXPECT_EQ(run(c.target, slurp(s)), 0));
        }
        EXPECT_NO_THROW(EXPECT_EQ(run(c.target, ""), 0));
        fs::current_path(cwd);
    }
}

// Inputs move the headless clock; a long fuzz run must not reach the
// session's idle limit (which ends a session with QuitRequested) nor
// find a session ended by an earlier input.
TEST(FuzzSeeds, TargetsDoNotInheritAnEndedSession) {
    const std::string pcx = slurp(fs::path(FUZZ_CORPUS_DIR) / "pcx_reader" / "small.pcx");
    const std::string layout =
        slurp(fs::path(FUZZ_CORPUS_DIR) / "layout_reader" / "two_labels.bas");
    for (const Target t : {fuzz::pcx_reader, fuzz::layout_reader}) {
        platform::Options o;
        o.headless = true;
        o.script_text = "idle 1\n";
        platform::start(o);
        // Idle time runs out: the session now quits at every wait.
        EXPECT_THROW(platform::detail::wait_until(2.0), platform::QuitRequested);
        EXPECT_NO_THROW(run(t, t == fuzz::pcx_reader ? pcx : layout));
    }
}

} // namespace
