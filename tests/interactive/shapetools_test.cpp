// The shape tools (recttool, roundtool, ellipsetool) and the stroke tools
// (freehand, freeshape), driven by input scripts.
#include "harness.h"

#include "shapes/shapes.h"
#include "shapes/shapetools.h"

namespace interactive {
namespace {

using ShapeToolTest = ToolTest;

// Places one shape at (100, 100), then ends the tool with both buttons.
const char* kOneShape = "at 1 mouse 100 100 0\n"
                        "at 2 mouse 100 100 1\n"
                        "at 3 mouse 100 100 0\n"
                        "at 4 mouse 200 150 3\n"
                        "at 5 mouse 200 150 0\n";

TEST_F(ShapeToolTest, RecttoolDrawsTheBoxItPlacedAndEndsOnBothButtons) {
    start(kOneShape);
    luminar::setmode(3);
    const luminar::fillinfo solid{};
    luminar::recttool(40, 41, 2, solid);
    EXPECT_EQ(luminar::getmode(), 0);
    int inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool box = x >= 100 && x <= 107 && y >= 100 && y <= 107;
            if (box)
                inside += px(x, y) == 40;
            else
                ASSERT_EQ(px(x, y), 0) << x << "," << y;
        }
    EXPECT_EQ(inside, 64);
    EXPECT_EQ(traced("beep"), 0);
}

TEST_F(ShapeToolTest, BothButtonsEndEachToolWithoutDrawing) {
    start("at 1 mouse 50 50 3\nat 2 mouse 50 50 0\n"
          "at 3 mouse 60 60 3\nat 4 mouse 60 60 0\n"
          "at 5 mouse 70 70 3\nat 6 mouse 70 70 0\n");
    pattern();
    const screenbytes before = snapshot();
    const luminar::fillinfo solid{};
    luminar::recttool(40, 41, 3, solid);
    luminar::roundtool(40, 41, 3);
    luminar::ellipsetool(40, 41, 3, solid);
    EXPECT_EQ(differing(before, snapshot()), 0);
    EXPECT_EQ(traced("beep"), 0);
}

TEST_F(ShapeToolTest, AnyOtherEndingRingsTheBell) {
    start("at 1 mouse 50 50 4\nat 2 mouse 50 50 0\n");
    luminar::roundtool(40, 41, 1);
    EXPECT_EQ(traced("beep"), 1);
    EXPECT_EQ(luminar::getmode(), 0);
}

TEST_F(ShapeToolTest, RoundtoolDrawsRoundedCorners) {
    start("at 0.5 mouse 100 100 0\n"
          "at 1 mouse 100 100 2\nat 2 mouse 139 129 2\nat 3 mouse 100 100 0\n" // 40 x 30
          "at 4 mouse 100 100 1\nat 5 mouse 100 100 0\n"
          "at 6 mouse 10 10 3\nat 7 mouse 10 10 0\n");
    luminar::roundtool(40, 41, 1);
    EXPECT_EQ(px(120, 100), 40); // top edge
    EXPECT_EQ(px(100, 115), 40); // left edge
    EXPECT_EQ(px(100, 100), 0);  // the corner is cut
    EXPECT_EQ(px(139, 129), 0);
}

TEST_F(ShapeToolTest, EllipsetoolWithFilltype1DrawsThroughTheMonoPattern) {
    start(kOneShape);
    luminar::fillinfo info{};
    info.filltype = 1;
    luminar::ellipsetool(40, 41, 3, info); // filled in 40, outlined in 41
    EXPECT_EQ(luminar::getmode(), 0);
    // Pattern 0 is a checkerboard of the context's colours 15 and 0, fill
    // and outline alike; neither 40 nor 41 appears.
    int drawn = 0;
    for (int y = 92; y <= 108; ++y)
        for (int x = 92; x <= 108; ++x) {
            const int c = px(x, y);
            EXPECT_TRUE(c == 0 || c == 15) << x << "," << y;
            if (c == 15) {
                ++drawn;
                EXPECT_EQ((x + y) % 2, 0) << x << "," << y; // the checkerboard's set cells
            }
        }
    EXPECT_GT(drawn, 80);
}

TEST_F(ShapeToolTest, EllipsetoolWithAGradientUsesFillellipse) {
    start(kOneShape);
    luminar::fillinfo info{};
    info.filltype = -1; // vertical gradient from fc at the top to bc at the bottom
    luminar::ellipsetool(32, 47, 2, info);
    EXPECT_EQ(px(100, 92), 32);
    EXPECT_EQ(px(100, 108), 47);
    for (int y = 92; y <= 108; ++y) {
        EXPECT_GE(px(100, y), 32);
        EXPECT_LE(px(100, y), 47);
    }
    EXPECT_EQ(luminar::getfgd(), 15); // the context's colours are back
}

const char* kStroke = "at 1 mouse 10 10 1\n"
                      "at 2 mouse 20 10 1\n"
                      "at 3 mouse 20 20 1\n"
                      "at 4 mouse 20 20 0\n"
                      "at 5 mouse 60 60 3\n";

TEST_F(ShapeToolTest, FreehandDrawsTheStrokeWhileTheLeftButtonIsHeld) {
    start(kStroke);
    luminar::setmode(3);
    luminar::freehand(9);
    EXPECT_EQ(luminar::getmode(), 0);
    int drawn = 0;
    for (int i = 0; i < platform::kScreenBytes; ++i)
        drawn += platform::screen()[i] == 9;
    EXPECT_EQ(drawn, 21); // (10,10)-(20,10) and (20,10)-(20,20)
    EXPECT_EQ(px(15, 10), 9);
    EXPECT_EQ(px(20, 15), 9);
    EXPECT_EQ(px(15, 15), 0);
}

TEST_F(ShapeToolTest, FreeshapeClosesEachStroke) {
    start(kStroke);
    luminar::freeshape(9);
    EXPECT_EQ(px(15, 15), 9); // the closing diagonal
    EXPECT_EQ(luminar::getmode(), 0);
}

} // namespace
} // namespace interactive
