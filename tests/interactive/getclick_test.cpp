// getclick, driven by input scripts. The window is 6 ticks after the first
// press; script times are in ticks.
#include "harness.h"

#include "tools/getclick.h"

namespace interactive {
namespace {

using ClickTest = ToolTest;

TEST(ClickCount, TableOfPressCounts) {
    const int table[][3] = {{0, 0, 0}, {0, 1, 2}, {0, 2, 6}, {0, 5, 6}, {1, 0, 1},
                            {2, 0, 5}, {3, 0, 5}, {1, 1, 3}, {2, 2, 7}, {2, 1, 0},
                            {1, 2, 0}, {3, 3, 0}, {2, 3, 0}};
    for (const auto& row : table)
        EXPECT_EQ(luminar::clickcount(row[0], row[1]), row[2]) << row[0] << " " << row[1];
}

struct ClickCase {
    const char* name;
    const char* script; // the gesture, at (100, 50) unless said otherwise
    i16 code;
};

class Gestures : public ClickTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Gestures, AreClassifiedByCountsAndTheFinalState) {
    const ClickCase c = GetParam();
    start(c.script);
    i16 code = -1, x = -1, y = -1;
    luminar::getclick(code, x, y);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

#define M(t, b) "at " #t " mouse 100 50 " #b "\n"

INSTANTIATE_TEST_SUITE_P(
    Codes, Gestures,
    ::testing::Values(
        ClickCase{"LeftClick", M(1, 1) M(2.8, 0), 1}, ClickCase{"RightClick", M(1, 2) M(2, 0), 2},
        ClickCase{"BothClicked", M(1, 3) M(2, 0), 3},
        ClickCase{"LeftDouble", M(1, 1) M(2, 0) M(3, 1) M(4, 0), 5},
        ClickCase{"LeftTriple", M(1, 1) M(1.5, 0) M(2, 1) M(2.5, 0) M(3, 1) M(3.5, 0), 5},
        ClickCase{"RightDouble", M(1, 2) M(2, 0) M(3, 2) M(4, 0), 6},
        ClickCase{"BothDouble", M(1, 3) M(2, 0) M(3, 3) M(4, 0), 7},
        ClickCase{"MiddleHeld", M(1, 4) M(20, 0), 8}, ClickCase{"LeftHeld", M(1, 1) M(20, 0), 9},
        ClickCase{"RightHeld", M(1, 2) M(20, 0), 10}, ClickCase{"BothHeld", M(1, 3) M(20, 0), 11},
        ClickCase{"LeftThenRightHeld", M(1, 1) M(2, 3) M(20, 0), 11},
        ClickCase{"LeftClickedThenHeld", M(1, 1) M(2, 0) M(3, 1) M(20, 0), 13},
        ClickCase{"RightClickedThenHeld", M(1, 2) M(2, 0) M(3, 2) M(20, 0), 14},
        ClickCase{"BothClickedThenHeld", M(1, 3) M(2, 0) M(3, 3) M(20, 0), 15},
        // Two left presses and a right one give no code: after the release
        // the next gesture counts, and so does its place.
        ClickCase{"DroppedGesture",
                  "at 1 mouse 10 10 1\nat 1.5 mouse 10 10 0\nat 2 mouse 10 10 1\n"
                  "at 2.5 mouse 10 10 0\nat 3 mouse 10 10 2\nat 3.5 mouse 10 10 0\n" M(20, 2)
                      M(21, 0),
                  2},
        // A middle click released within the window is dropped too.
        ClickCase{"MiddleClickDropped", "at 1 mouse 9 9 4\nat 2 mouse 9 9 0\n" M(20, 1) M(21, 0),
                  1},
        // The place is where the first press was seen, not where it ends.
        ClickCase{"PlaceOfTheFirstPress", M(1, 1) "at 2 mouse 150 60 1\nat 3 mouse 160 70 0\n", 1}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

#undef M

TEST_F(ClickTest, AHeldButtonIsReportedAtTheEndOfTheWindow) {
    start("at 1 mouse 100 50 1\nat 40 mouse 100 50 0\n");
    i16 code = 0, x = 0, y = 0;
    luminar::getclick(code, x, y);
    EXPECT_EQ(code, 9);
    const double pressed = 1 / 18.2;
    EXPECT_GT(platform::elapsed_seconds() - pressed, 0.32);
    EXPECT_LT(platform::elapsed_seconds() - pressed, 0.45); // still down until tick 40
}

// The window ends when the clock passes the press time plus the window, both
// in single precision. The clock (ticks / 18.2 as a float) then keeps the
// window open through the sixth tick after a press at tick 5, but not after
// a press at tick 3: a release in the middle of that sixth tick is a click
// in the first case and comes too late in the second.
TEST_F(ClickTest, TheSixthTickFollowsTheSinglePrecisionSum) {
    struct Case {
        int press;
        i16 code;
    };
    for (const Case c : {Case{5, 1}, Case{3, 9}, Case{10, 1}, Case{14, 9}}) {
        start("at " + std::to_string(c.press) + " mouse 100 50 1\nat " +
              std::to_string(c.press + 6) + ".5 mouse 100 50 0\n");
        i16 code = 0, x = 0, y = 0;
        luminar::getclick(code, x, y);
        EXPECT_EQ(code, c.code) << "press at tick " << c.press;
        platform::stop();
    }
}

TEST_F(ClickTest, TheWindowClosesAcrossMidnight) {
    // The press comes 0.1 s before midnight; the clock then drops to 0.
    start("clock 23:59:59.85\nat 1 mouse 100 50 1\nat 40 mouse 100 50 0\n");
    i16 code = 0, x = 0, y = 0;
    luminar::getclick(code, x, y);
    EXPECT_EQ(code, 9);
    EXPECT_LT(platform::elapsed_seconds(), 0.6);
}

TEST_F(ClickTest, XIsHalvedFromDriverUnits) {
    start("at 1 mouse 200.5 50 1\nat 2 mouse 200.5 50 0\n");
    i16 code = 0, x = 0, y = 0;
    luminar::getclick(code, x, y);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(x, 200); // driver x 401
    EXPECT_EQ(y, 50);
}

TEST_F(ClickTest, TheMiddleButtonWithAnotherRingsTheBellAndWaitsAgain) {
    start("at 1 mouse 5 5 1\nat 2 mouse 5 5 5\nat 20 mouse 5 5 0\n"
          "at 30 mouse 100 50 2\nat 31 mouse 100 50 0\n");
    i16 code = 0, x = 0, y = 0;
    luminar::getclick(code, x, y);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(traced("beep"), 1);
}

TEST_F(ClickTest, WithoutAMouseItReturnsCode0) {
    start("mouse none\n");
    i16 code = 5, x = 0, y = 0;
    luminar::getclick(code, x, y);
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace interactive
