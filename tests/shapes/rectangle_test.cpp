// rectangle: corner ordering and clamping written back, the style word, the
// error buzz, and the outline order under exclusive-or.
#include "shapes_fixture.h"

namespace shapetest {

using luminar::rectangle;

class Rectangle : public ShapesTest {};

// Each case holds the corners passed in, then the corners expected back. For example, (400,
// -5)-(10, 20) is put in order as x 10..400 and y -5..20, then clamped to give x 10..319 and y
// 0..20.
TEST_F(Rectangle, CornersAreOrderedAndClampedAndWrittenBack) {
    struct Case {
        i16 x0, y0, x1, y1;
        i16 ex0, ey0, ex1, ey1;
    };
    const Case cases[] = {
        {300, 150, 10, 20, 10, 20, 300, 150},
        {400, -5, 10, 20, 10, 0, 319, 20},
        {-50, 10, -20, 20, 0, 10, 0, 20},
        {5, 250, 5, 300, 5, 199, 5, 199},
    };
    for (const auto& c : cases) {
        i16 x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        // rectangle writes the ordered, clamped corners back into its four i16 arguments, so the
        // checks below read the same variables.
        rectangle(x0, y0, x1, y1, 1, 0, 1);
        EXPECT_EQ(x0, c.ex0);
        EXPECT_EQ(y0, c.ey0);
        EXPECT_EQ(x1, c.ex1);
        EXPECT_EQ(y1, c.ey1);
    }
    // Written back even when the style is invalid.
    i16 x0 = 400, y0 = -5, x1 = 10, y1 = 20;
    // Style 0 is refused with the buzz, as a later test shows, yet the corners are still written
    // back.
    rectangle(x0, y0, x1, y1, 1, 0, 0);
    EXPECT_EQ(x0, 10);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 319);
    EXPECT_EQ(y1, 20);
}

TEST_F(Rectangle, EitherCornerOrderDrawsTheSamePixels) {
    rectangle(300, 150, 10, 20, 7, 0, 3);
    const auto a = snapshot();
    // The screen is cleared between the calls, so any difference from the first snapshot comes
    // from the corner order alone.
    clear(0);
    rectangle(10, 20, 300, 150, 7, 0, 3);
    EXPECT_EQ(a, snapshot());
}

TEST_F(Rectangle, OffScreenBoxCollapsesOntoTheEdge) {
    // The box lies left of the screen, so x clamps to 0 at both corners: one column, rows 10..20,
    // 11 pixels, and nothing else is coloured.
    rectangle(-50, 10, -20, 20, 9, 0, 2);
    EXPECT_EQ(countin(0, 10, 0, 20, 9), 11);
    EXPECT_EQ(countall(9), 11);
}

TEST_F(Rectangle, StyleWordChoosesColoursAndParts) {
    struct Case {
        i16 style;
        int interior; // expected colour inside, 0 = untouched
        int border;   // expected colour on the border, 0 = untouched
    };
    // fc = 4, bc = 15
    const Case cases[] = {
        {1, 0, 4},   {2, 4, 4},  {3, 4, 15},  {5, 0, 15},
        {6, 15, 15}, {7, 15, 4}, {-1, 15, 4}, {8 + 1, 0, 4}, // bits above 2 are ignored
    };
    // Bit 0 asks for the outline, bit 1 for the fill, and bit 2 swaps the colours. Style 3 fills
    // in 4 and outlines in 15, while style 7 fills in 15 and outlines in 4. Style -1 acts as 7 and
    // style 9 as 1.
    for (const auto& c : cases) {
        clear(0);
        rectangle(10, 10, 20, 15, 4, 15, c.style);
        // Mismatches are counted over the whole screen, so a stray pixel outside the box fails the
        // case too.
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool in = x >= 10 && x <= 20 && y >= 10 && y <= 15;
                const bool edge = in && (x == 10 || x == 20 || y == 10 || y == 15);
                const int want = edge ? c.border : in ? c.interior : 0;
                wrong += px(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "style " << c.style;
    }
}

TEST_F(Rectangle, InvalidStyleBuzzesAndDrawsNothing) {
    // Styles 4 and 8 set neither the outline bit nor the fill bit. A fresh session for each style
    // empties the trace, so buzzedonce sees just this call's tones.
    for (i16 style : {i16{0}, i16{4}, i16{8}}) {
        startsession("");
        rectangle(10, 10, 50, 50, 4, 15, style);
        EXPECT_EQ(countall(0), 64000) << "style " << style;
        EXPECT_TRUE(buzzedonce()) << "style " << style;
    }
    startsession("");
    rectangle(10, 10, 50, 50, 4, 15, 1);
    EXPECT_TRUE(tones().empty());
}

TEST_F(Rectangle, ExclusiveOrOutlineKeepsCornersAndUndoesItself) {
    // Mode 3 exclusive-ors each write with 255: 0x55 becomes 0xAA, and a pixel written twice is
    // 0x55 again.
    clear(0x55);
    luminar::setmode(3);
    rectangle(10, 20, 30, 40, 255, 0, 1);
    // Corners written twice: unchanged. Other outline pixels inverted.
    for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}})
        EXPECT_EQ(px(x, y), 0x55);
    EXPECT_EQ(px(20, 20), 0xAA);
    EXPECT_EQ(px(30, 30), 0xAA);
    EXPECT_EQ(px(20, 40), 0xAA);
    EXPECT_EQ(px(10, 30), 0xAA);
    EXPECT_EQ(px(20, 30), 0x55);
    // The box is 21 x 21, so each side has 19 pixels besides its corners, giving 76 inverted
    // pixels.
    EXPECT_EQ(countall(0xAA), 2 * 19 + 2 * 19);
    rectangle(10, 20, 30, 40, 255, 0, 1);
    EXPECT_EQ(countall(0x55), 64000);
    EXPECT_EQ(luminar::getmode(), 3);
}

TEST_F(Rectangle, SinglePixelUnderExclusiveOr) {
    luminar::setmode(3);
    // Each of the four sides covers the one pixel, and four exclusive-ors with 255 give back 0.
    rectangle(100, 100, 100, 100, 255, 0, 1); // written four times
    EXPECT_EQ(px(100, 100), 0);
    rectangle(100, 100, 100, 100, 255, 0, 2); // written once
    EXPECT_EQ(px(100, 100), 255);
}

TEST_F(Rectangle, OneRowHighStyleThreeIsAllOutline) {
    // A box one row high is all border, so the outline colour 15 covers all 31 pixels and no fill
    // colour 4 shows.
    rectangle(10, 50, 40, 50, 4, 15, 3);
    EXPECT_EQ(countin(10, 50, 40, 50, 15), 31);
    EXPECT_EQ(countall(4), 0);
}

} // namespace shapetest
