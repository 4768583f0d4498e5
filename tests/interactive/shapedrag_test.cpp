// Rubber-band drags and the shape tools, driven by input scripts.
#include "harness.h"

#include "shapes/shapes.h"
#include "shapes/shapetools.h"

namespace interactive {
namespace {

using luminar::boxdrag;
using luminar::ellipsedrag;
using luminar::linedrag;

using DragTest = ToolTest;

// The press at (10, 10) only ends the drag: the box keeps the clamped place (320 - 40, 200 - 20) =
// (280, 180) rather than moving to the press.
TEST_F(DragTest, BoxdragKeepsTheBoxInsideTheRightAndBottomEdges) {
    const std::string shot = shotfile("first");
    start("at 1 shot " + shot + "\nat 2 mouse 10 10 1\n");
    pattern();
    const screenbytes before = snapshot();
    i16 buttons = 0, x = 300, y = 190, w = 40, h = 20;
    boxdrag(buttons, x, y, w, h, 0);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x, 280);
    EXPECT_EQ(y, 180);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(luminar::getmode(), 0);
    EXPECT_EQ(differing(before, snapshot()), 0);

    // The first box was drawn at (280, 180)-(319, 199) in exclusive-or 255.
    const screenbytes mid = readshot(shot);
    EXPECT_EQ(at(mid, 290, 180), at(before, 290, 180) ^ 255);
    EXPECT_EQ(at(mid, 280, 190), at(before, 280, 190) ^ 255);
    EXPECT_EQ(at(mid, 319, 190), at(before, 319, 190) ^ 255);
    // Pixels just outside the left and top edges are unchanged.
    EXPECT_EQ(at(mid, 279, 190), at(before, 279, 190));
    EXPECT_EQ(at(mid, 290, 179), at(before, 290, 179));
    EXPECT_EQ(at(mid, 290, 190), at(before, 290, 190)); // inside: untouched
}

// With no button down the box follows the mouse, first to (50, 60), then to (310, 195), which is
// clamped to (320 - 16, 200 - 8) = (304, 192). The press at (0, 0) only ends the drag.
TEST_F(DragTest, BoxdragFollowsTheMouseAndStaysInside) {
    const std::string shot = shotfile("moved");
    start("at 1 mouse 50 60 0\n"
          "at 2 shot " +
          shot +
          "\n"
          "at 3 mouse 310 195 0\n"
          "at 4 mouse 0 0 1\n");
    pattern();
    const screenbytes before = snapshot();
    i16 buttons = 0, x = 10, y = 10, w = 16, h = 8;
    boxdrag(buttons, x, y, w, h, 0);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x, 304);
    EXPECT_EQ(y, 192);
    EXPECT_EQ(differing(before, snapshot()), 0);
    const screenbytes mid = readshot(shot);
    EXPECT_EQ(at(mid, 55, 60), at(before, 55, 60) ^ 255);
    // (55, 67) lies on the bottom edge, row 60 + 8 - 1.
    EXPECT_EQ(at(mid, 55, 67), at(before, 55, 67) ^ 255);
    EXPECT_EQ(at(mid, 15, 10), at(before, 15, 10)); // the old place is clean
    // The whole band differs only on its outline, less the 4 corners.
    EXPECT_EQ(differing(before, mid), 2 * 16 + 2 * 8 - 4 - 4);
}

// The box starts at (100, 100), 24 x 16. A corner at (cx, cy) gives a width of cx - 100 + 1 and a
// height of cy - 100 + 1: for example, (160, 102) gives 61 x 3. A corner left of or above the box
// keeps that side's old size.
struct ResizeCase {
    i16 snap;
    int cornerx, cornery; // where the right button drags the corner
    i16 w, h;             // the size written back
};

class BoxResize : public DragTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(BoxResize, RightButtonResizesFromTheCorner) {
    const ResizeCase c = GetParam();
    // The right button held at the box corner drags it, then the release and a press of both
    // buttons end the drag with state 3. The place does not change.
    start("at 1 mouse 100 100 2\n"
          "at 2 mouse " +
          std::to_string(c.cornerx) + " " + std::to_string(c.cornery) +
          " 2\n"
          "at 3 mouse 100 100 0\n"
          "at 4 mouse 100 100 3\n");
    pattern();
    const screenbytes before = snapshot();
    i16 buttons = 0, x = 100, y = 100, w = 24, h = 16;
    boxdrag(buttons, x, y, w, h, c.snap);
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(differing(before, snapshot()), 0);
}

// With snapping, 61 x 3 becomes 48 x 8 and 20 x 20 becomes 16 x 16, and no side exceeds 48. The
// last case grows to the screen corner: 319 - 100 + 1 = 220 by 199 - 100 + 1 = 100.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BoxResize,
    ::testing::Values(ResizeCase{1, 160, 102, 48, 8},  // 61 x 3 snaps to 48 x 8
                      ResizeCase{1, 119, 119, 16, 16}, // 20 x 20 snaps to 16
                      ResizeCase{1, 300, 199, 48, 48}, // at most 48
                      ResizeCase{0, 160, 102, 61, 3},  // no snapping
                      ResizeCase{0, 90, 130, 24, 31},  // left of the box: width kept
                      ResizeCase{0, 140, 95, 41, 16},  // above the box: height kept
                      ResizeCase{0, 319, 199, 220, 100}));

// The middle button alone ends the drag at once and is reported as 4.
TEST_F(DragTest, MiddleButtonEndsADragWithState4) {
    start("at 1 mouse 30 30 4\n");
    i16 buttons = 0, x = 30, y = 30, w = 8, h = 8;
    boxdrag(buttons, x, y, w, h, 0);
    EXPECT_EQ(buttons, 4);
}

TEST_F(DragTest, EllipsedragMovesAndResizesAroundTheCentre) {
    const std::string shot = shotfile("ellipse");
    // The centre first follows the mouse to (310, 20). The right button then drags a handle to
    // (319, 35), giving radii 319 - 310 = 9 and 35 - 20 = 15. After the release the centre moves
    // to (1, 1), and the left press ends the drag.
    start("at 1 mouse 310 20 0\n"
          "at 2 mouse 310 20 2\n"
          "at 3 mouse 319 35 2\n"
          "at 4 shot " +
          shot +
          "\n"
          "at 5 mouse 310 20 0\n"
          "at 6 mouse 1 1 0\n"
          "at 7 mouse 1 1 1\n");
    pattern();
    const screenbytes before = snapshot();
    i16 buttons = 0, x = 100, y = 100, a = 8, b = 8;
    ellipsedrag(buttons, x, y, a, b);
    EXPECT_EQ(buttons, 1);
    // The centre is not kept inside the screen.
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(a, 9); // the handle stops at 319
    EXPECT_EQ(b, 15);
    EXPECT_EQ(luminar::getmode(), 0);
    EXPECT_EQ(differing(before, snapshot()), 0);
    // In the middle the band was the ellipse of radii 9, 15 around (310, 20).
    const screenbytes mid = readshot(shot);
    int inside = 0, outside = 0;
    for (int yy = 0; yy < 200; ++yy)
        for (int xx = 0; xx < 320; ++xx)
            if (at(mid, xx, yy) != at(before, xx, yy)) {
                // The ellipse's bounding box runs from x 310 - 9 = 301 to the right edge and from
                // y 20 - 15 = 5 to 20 + 15 = 35.
                const bool box = xx >= 301 && yy >= 5 && yy <= 35;
                (box ? inside : outside)++;
                if (box) { EXPECT_EQ(at(mid, xx, yy), at(before, xx, yy) ^ 255); }
            }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(at(mid, 310, 20), at(before, 310, 20)); // its centre
}

TEST_F(DragTest, LinedragContinuesFromTheLastEndWithoutAPress) {
    const std::string shot = shotfile("line");
    start("at 1 mouse 120 80 0\n"
          "at 2 shot " +
          shot +
          "\n"
          "at 3 mouse 120 80 1\n"
          "at 4 mouse 120 80 0\n");
    pattern();
    const screenbytes before = snapshot();
    luminar::setmode(5);
    // Starting with buttons 1 makes the line begin at the last end (50, 60). Its far end follows
    // the mouse with no press until the left press at (120, 80).
    i16 buttons = 1, x0 = 0, y0 = 0, x1 = 50, y1 = 60;
    linedrag(buttons, x0, y0, x1, y1);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x0, 50);
    EXPECT_EQ(y0, 60);
    EXPECT_EQ(x1, 120);
    EXPECT_EQ(y1, 80);
    EXPECT_EQ(luminar::getmode(), 5); // the caller's mode comes back
    EXPECT_EQ(differing(before, snapshot()), 0);
    const screenbytes mid = readshot(shot);
    EXPECT_EQ(at(mid, 50, 60), at(before, 50, 60) ^ 255);
    EXPECT_EQ(at(mid, 120, 80), at(before, 120, 80) ^ 255);
    // dx 70 exceeds dy 20, so x is the major axis and the band covers 120 - 50 + 1 = 71 pixels.
    EXPECT_EQ(differing(before, mid), 71); // one pixel per column 50..120
}

// With buttons 0, the first left press at (10, 10) fixes the start. The line then follows the
// mouse, and the press at (60, 30) fixes the end.
TEST_F(DragTest, LinedragStartsAtTheFirstLeftPress) {
    start("at 1 mouse 10 10 1\n"
          "at 2 mouse 10 10 0\n"
          "at 3 mouse 60 30 0\n"
          "at 4 mouse 60 30 1\n"
          "at 5 mouse 60 30 0\n");
    pattern();
    const screenbytes before = snapshot();
    i16 buttons = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    linedrag(buttons, x0, y0, x1, y1);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ((std::vector<int>{x0, y0, x1, y1}), (std::vector<int>{10, 10, 60, 30}));
    EXPECT_EQ(differing(before, snapshot()), 0);
}

// A right press before any left press ends the drag. The start takes the press point, while the
// end keeps its old (7, 8).
TEST_F(DragTest, LinedragWithTheRightButtonFirstReturnsAtOnce) {
    start("at 1 mouse 30 40 2\n");
    i16 buttons = 0, x0 = 0, y0 = 0, x1 = 7, y1 = 8;
    linedrag(buttons, x0, y0, x1, y1);
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ((std::vector<int>{x0, y0, x1, y1}), (std::vector<int>{30, 40, 7, 8}));
}

// Even without a mouse, boxdrag clamps x from 300 to 320 - 40 = 280 before returning 0. freehand
// leaves pixel (0, 0) at the cleared colour.
TEST_F(DragTest, DragsWithoutAMouseReturnAtOnce) {
    start("mouse none\n");
    i16 buttons = 9, x = 300, y = 10, w = 40, h = 8;
    boxdrag(buttons, x, y, w, h, 0);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(x, 280);
    buttons = 9;
    linedrag(buttons, x, y, w, h);
    EXPECT_EQ(buttons, 0);
    luminar::freehand(15);
    EXPECT_EQ(platform::screen()[0], 0);
}

} // namespace
} // namespace interactive
