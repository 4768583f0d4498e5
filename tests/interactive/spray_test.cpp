// spray, driven by input scripts.
#include "harness.h"

#include "tools/spray.h"

#include <map>
#include <set>

namespace interactive {
namespace {

using SprayTest = ToolTest;

// sprayramp returns consecutive colours from the smaller argument up to one past the larger, so
// (10, 12) and (12, 10) both give 10, 11, 12, 13. Equal arguments give three entries: (5, 5) gives
// 5, 6, 7.
TEST(SprayRamp, RunsFromTheSmallerColourToOnePastTheLarger) {
    using R = std::vector<i16>;
    EXPECT_EQ(luminar::sprayramp(10, 12), (R{10, 11, 12, 13}));
    EXPECT_EQ(luminar::sprayramp(12, 10), (R{10, 11, 12, 13}));
    EXPECT_EQ(luminar::sprayramp(5, 5), (R{5, 6, 7}));
    // At 255 the three entries start one lower and end at 256, so the ramp holds values past a
    // byte; (0, 255) spans 0 to 256, which is 257 entries.
    EXPECT_EQ(luminar::sprayramp(255, 255), (R{254, 255, 256}));
    EXPECT_EQ(luminar::sprayramp(0, 255).size(), 257u);
}

// spray_cell(c, r) is the spray mask over a 16 by 16 box. Rows and columns 0 to 14 mirror about 7,
// and the row widths 5, 9, 11, 13, 13, five rows of 15, then 13, 13, 11, 9, 5 total 177 cells.
TEST(SprayDisc, CoversColumnsAndRows0To14SymmetricAbout7) {
    int cells = 0;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            cells += luminar::spray_cell(c, r);
            // For c = 15 the mirror column 14 - c is -1, which spray_cell rejects, so the "&& c <
            // 15" term makes the expected value false there as well.
            EXPECT_EQ(luminar::spray_cell(c, r), luminar::spray_cell(14 - c, r) && c < 15);
            EXPECT_EQ(luminar::spray_cell(c, r), luminar::spray_cell(c, 14 - r) && r < 15);
        }
    EXPECT_EQ(cells, 5 + 9 + 11 + 13 + 13 + 15 * 5 + 13 + 13 + 11 + 9 + 5);
    // Coordinates outside 0 to 15 give false rather than reading past the mask.
    EXPECT_FALSE(luminar::spray_cell(16, 7));
    EXPECT_FALSE(luminar::spray_cell(-1, 7));
}

// Colours on the screen other than background, with their pixel counts.
std::map<int, int> colours(int background) {
    std::map<int, int> out;
    for (int i = 0; i < platform::kScreenBytes; ++i)
        if (platform::screen()[i] != background) ++out[platform::screen()[i]];
    return out;
}

// The left button is held at one spot from 1 s to 200 s, long enough for every mask cell to be
// hit, and then both buttons end the tool. spray leaves the mode at 5.
TEST_F(SprayTest, AHeldPressFillsExactlyTheDisc) {
    start("at 1 mouse 100 100 1\nat 200 mouse 100 100 3\n");
    luminar::setfgd(40);
    luminar::setbkg(77); // not used in mode 1
    luminar::setmode(5);
    luminar::spray(1);
    EXPECT_EQ(luminar::getmode(), 5);
    int inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Mask cell (c, r) lands at (108 - c, 108 - r), so the disc covers x and y from 94 to
            // 108, with cell 7 at 101.
            const bool disc = luminar::spray_cell(108 - x, 108 - y);
            if (disc)
                inside += px(x, y) == 40;
            else
                ASSERT_EQ(px(x, y), 0) << x << "," << y;
        }
    // This is the 177 cells counted in SprayDisc.
    EXPECT_EQ(inside, 177); // every cell of the disc
}

TEST_F(SprayTest, OnePassTakesTheRampInOrderFromItsStart) {
    // The release follows the press after a poll or two: a few tries, whose
    // dots take the ramp 10, 11, ... in order. Two presses: the ramp starts
    // again at each.
    start("at 1 mouse 100 100 1\nat 1.002 mouse 100 100 0\n"
          "at 2 mouse 200 100 1\nat 2.002 mouse 200 100 0\n"
          "at 3 mouse 0 0 3\n");
    // With fgd 40 and bkg 10, spray(0) draws from the ramp 10 to 41. Each half of the screen holds
    // the dots of one press.
    luminar::setfgd(40);
    luminar::setbkg(10);
    luminar::spray(0);
    for (int left : {0, 160}) {
        std::set<int> seen;
        for (int y = 0; y < 200; ++y)
            for (int x = left; x < left + 160; ++x)
                if (px(x, y) != 0) seen.insert(px(x, y));
        // At least two colours are needed so that the order check below tests something.
        ASSERT_GE(seen.size(), 2u);
        std::set<int> expected;
        for (int c = 10; c < 10 + static_cast<int>(seen.size()); ++c)
            expected.insert(c);
        // The colours seen must be exactly 10, 11, ... with no gap, which is a prefix of the ramp
        // taken in order and restarted at the second press.
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(SprayTest, ManyDotsCycleThroughTheWholeRamp) {
    start("at 1 mouse 100 100 1\nat 50 mouse 100 100 0\nat 51 mouse 0 0 3\n");
    // fgd 10 and bkg 12 give the ramp 10 to 13. A 49 s hold makes enough dots to use all four
    // entries, and no other colour appears.
    luminar::setfgd(10);
    luminar::setbkg(12);
    luminar::spray(0);
    const auto seen = colours(0);
    EXPECT_EQ(seen.size(), 4u);
    for (int c = 10; c <= 13; ++c)
        EXPECT_GT(seen.count(c), 0u) << c;
}

TEST_F(SprayTest, TheRampPast255DrawsColour0) {
    start("at 1 mouse 100 100 1\nat 50 mouse 100 100 3\n");
    // The background is 100 so that the wrapped colour 0 can be told apart from untouched pixels.
    clear(100);
    luminar::setfgd(255);
    luminar::setbkg(255);
    // The ramp is 254, 255, 256, and its last entry shows up on the screen as colour 0.
    luminar::spray(2);
    const auto seen = colours(100);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen.count(254), 0u);
    EXPECT_GT(seen.count(255), 0u);
    EXPECT_GT(seen.count(0), 0u);
}

TEST_F(SprayTest, TheRightButtonAloneDoesNothing) {
    // Button state 2 is the right button alone; nothing is drawn until both buttons end the tool
    // at 21 s.
    start("at 1 mouse 100 100 2\nat 20 mouse 100 100 0\nat 21 mouse 0 0 3\n");
    luminar::spray(1);
    EXPECT_TRUE(colours(0).empty());
}

} // namespace
} // namespace interactive
