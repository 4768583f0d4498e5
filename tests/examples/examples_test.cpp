// The example programs, run as a person would run them but headless, under
// input scripts; their screens (script "shot" lines) and saved files are
// read back with the library's PCX reader.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "luminar.h"

#ifndef EXAMPLE_HELLO
#define EXAMPLES_MISSING 1
#define EXAMPLE_HELLO ""
#define EXAMPLE_SPRITES ""
#define EXAMPLE_PCXVIEW ""
#define EXAMPLE_TINYPAINT ""
#endif

namespace {

namespace fs = std::filesystem;
using Screen = std::vector<std::uint8_t>;

class Examples : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef EXAMPLES_MISSING
        GTEST_SKIP() << "the examples are not built";
#endif
        char templ[] = "/tmp/luminar-examples-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        platform::stop();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Runs program headless with the script and the arguments (relative
    // names are in the scratch folder); the exit status, stderr kept.
    int run(const std::string& program, const std::string& script, const std::string& args = "") {
        std::ofstream(dir_ / "script.txt") << script;
        const std::string cmd = "cd '" + dir_.string() + "' && '" + program +
                                "' --headless --script script.txt " + args + " 2>stderr.txt";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errors() const {
        std::ifstream in(dir_ / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The screen a PCX file holds (all zeros where the file is bad).
    Screen read(const std::string& name) {
        start();
        luminar::loadpcx((dir_ / name).string());
        return Screen(platform::screen(), platform::screen() + platform::kScreenBytes);
    }
    void start() {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        platform::set_graphics_mode();
        std::fill_n(platform::screen(), platform::kScreenBytes, 0);
    }

    fs::path dir_;
};

int at(const Screen& s, int x, int y) { return s[static_cast<std::size_t>(y) * 320 + x]; }

TEST_F(Examples, HelloDrawsPixelsLineAndTextThenEndsOnAKey) {
    ASSERT_EQ(run(EXAMPLE_HELLO, "at 3 shot hello.pcx\nat 4 key space\n"), 0) << errors();
    const Screen s = read("hello.pcx");
    for (int c = 0; c < 64; ++c) EXPECT_EQ(at(s, 128 + c, 60), c) << "colour " << c;
    // The line 40..280 on row 150, both ends included, nothing beyond them.
    EXPECT_EQ(at(s, 39, 150), 0);
    EXPECT_EQ(at(s, 281, 150), 0);
    for (int x = 40; x <= 280; ++x) ASSERT_EQ(at(s, x, 150), 14) << x;
    // "Hello, LUMINAR!" in cells 15.. of row 5: white on black, with ink.
    int ink = 0;
    for (int y = 32; y < 40; ++y)
        for (int x = 112; x < 232; ++x) {
            ASSERT_TRUE(at(s, x, y) == 0 || at(s, x, y) == 15);
            ink += at(s, x, y) == 15;
        }
    EXPECT_GT(ink, 100);
    // The scaled glyph: 32 x 32 pixels of colour 12 and 0 only.
    int red = 0;
    for (int y = 90; y < 122; ++y)
        for (int x = 144; x < 176; ++x) red += at(s, x, y) == 12;
    EXPECT_GT(red, 200);
}

TEST_F(Examples, SpritesMovesTheBallWithoutATrail) {
    ASSERT_EQ(run(EXAMPLE_SPRITES, "at 10 shot a.pcx\nat 15.5 shot b.pcx\nat 16 key x\n"), 0)
        << errors();
    const Screen a = read("a.pcx"), b = read("b.pcx");
    // Only the track (rows 120..135) changes; the ball is whole in both.
    auto ball = [](const Screen& s, int& left) {
        int n = 0;
        left = 320;
        for (int y = 120; y < 136; ++y)
            for (int x = 0; x < 320; ++x)
                if (at(s, x, y) == 40) {
                    ++n;
                    left = std::min(left, x);
                }
        return n;
    };
    int la = 0, lb = 0;
    const int na = ball(a, la), nb = ball(b, lb);
    EXPECT_GT(na, 100);
    EXPECT_EQ(na, nb);
    EXPECT_NE(la, lb);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool under_a = y >= 120 && y < 136 && x >= la - 1 && x < la + 16;
            const bool under_b = y >= 120 && y < 136 && x >= lb - 1 && x < lb + 16;
            if (!under_a && !under_b) {
                ASSERT_EQ(at(a, x, y), at(b, x, y)) << x << "," << y;
            }
        }
    // The panels: mode 0 copies the sprite's colour-0 corner, mode 4 leaves
    // the stripe behind it.
    EXPECT_EQ(at(a, 32, 32), 0);
    EXPECT_NE(at(a, 112, 32), 0);
}

TEST_F(Examples, PcxViewPagesThroughTheFilesAndShowsThePalette) {
    // Two pictures made with the library: diagonal colour bands.
    Screen pictures[2];
    for (int k = 0; k < 2; ++k) {
        start();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                platform::screen()[y * 320 + x] = static_cast<std::uint8_t>((x + y) / (3 + k) + k);
        luminar::savepcx((dir_ / ("p" + std::to_string(k) + ".pcx")).string());
        pictures[k].assign(platform::screen(), platform::screen() + platform::kScreenBytes);
        platform::stop();
    }
    const std::string script = "at 2 shot s0.pcx\n"
                               "at 3 key right\nat 4 shot s1.pcx\n"
                               "at 5 key right\nat 6 shot s2.pcx\n"    // the missing file
                               "at 7 key right\nat 8 shot s3.pcx\n"    // round to the first
                               "at 9 key left\nat 10 key left\nat 11 key p\nat 12 shot s4.pcx\n"
                               "at 13 key esc\n";
    ASSERT_EQ(run(EXAMPLE_PCXVIEW, script, "p0.pcx p1.pcx missing.pcx"), 0) << errors();
    EXPECT_EQ(read("s0.pcx"), pictures[0]);
    EXPECT_EQ(read("s1.pcx"), pictures[1]);
    const Screen missing = read("s2.pcx");
    EXPECT_NE(missing, pictures[1]);
    EXPECT_GT(std::count(missing.begin(), missing.end(), 15), 50); // the message
    EXPECT_EQ(read("s3.pcx"), pictures[0]);
    // Back on p1 with the palette: entry e's swatch shows colour e.
    const Screen pal = read("s4.pcx");
    for (int e = 0; e < 256; ++e)
        ASSERT_EQ(at(pal, 80 + 10 * (e % 16) + 5, 16 + 10 * (e / 16) + 5), e) << e;
    EXPECT_EQ(at(pal, 10, 10), at(pictures[1], 10, 10)); // the picture around it
}

TEST_F(Examples, PcxViewNeedsFiles) {
    EXPECT_EQ(run(EXAMPLE_PCXVIEW, "at 1 key esc\n"), 2);
    EXPECT_NE(errors().find("no files"), std::string::npos);
}

TEST_F(Examples, TinyPaintDrawsFillsAndSavesTheCanvas) {
    const std::string script = "at 2 key r\n"
                               "at 3 mouse 50 40 1\nat 4 mouse 90 70 1\nat 5 mouse 120 90 1\n"
                               "at 6 mouse 120 90 0\n"
                               "at 7 mouse 36 195 1\nat 8 mouse 36 195 0\n" // colour 4
                               "at 9 key l\nat 10 mouse 80 60 1\nat 11 mouse 80 60 0\n"
                               "at 12 key f\nat 13 mouse 200 20 1\nat 14 mouse 260 20 1\n"
                               "at 15 mouse 260 20 0\n"
                               "at 16 key s\nat 17 shot shot.pcx\nat 18 key esc\n";
    ASSERT_EQ(run(EXAMPLE_TINYPAINT, script, "art.pcx"), 0) << errors();
    const Screen saved = read("art.pcx");
    // The rectangle's outline in 15 (no trace of the rubber band inside or
    // around it), the flood in 4 inside, the freehand line in 4.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{50, 40}, {120, 90}, {85, 40}, {50, 65}})
        EXPECT_EQ(at(saved, x, y), 15) << x << "," << y;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{51, 41}, {80, 60}, {119, 89}, {89, 69}})
        EXPECT_EQ(at(saved, x, y), 4) << x << "," << y;
    EXPECT_EQ(at(saved, 130, 95), 0);
    for (int x = 200; x <= 260; ++x) ASSERT_EQ(at(saved, x, 20), 4) << x;
    // The file holds the canvas only; the screen also showed the bar.
    const Screen shown = read("shot.pcx");
    for (int y = 192; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(at(saved, x, y), 0);
    EXPECT_EQ(at(shown, 36, 195), 4);
    EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 192 * 320, shown.begin()));
}

TEST_F(Examples, TinyPaintReportsAFailedSave) {
    EXPECT_EQ(run(EXAMPLE_TINYPAINT, "at 2 key s\nat 3 key esc\n", "no/such/folder/art.pcx"), 1);
    EXPECT_NE(errors().find("no/such/folder/art.pcx"), std::string::npos) << errors();
}

} // namespace
