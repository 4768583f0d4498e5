// gtype, driven by input scripts.
#include "harness.h"

#include "tools/gtype.h"

namespace interactive {
namespace {

using GtypeTest = ToolTest;

// The pixels of the w x h area at (x, y).
screenbytes area(int x, int y, int w, int h) {
    screenbytes out;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.push_back(platform::screen()[x + i + 320 * (y + j)]);
    return out;
}

// What gchar draws for c at (x, y) with the given font and scales, on a
// cleared screen that is then put back.
screenbytes glyph(int c, int x, int y, i16 font, i16 xs, i16 ys, int w, int h) {
    const screenbytes keep(platform::screen(), platform::screen() + platform::kScreenBytes);
    i16 f0, x0, y0;
    luminar::getfont(f0, x0, y0);
    std::fill_n(platform::screen(), platform::kScreenBytes, std::uint8_t{0});
    luminar::setfont(font, xs, ys);
    luminar::gchar(static_cast<i16>(x), static_cast<i16>(y), static_cast<i16>(c));
    screenbytes out = area(x, y, w, h);
    luminar::setfont(f0, x0, y0);
    std::copy(keep.begin(), keep.end(), platform::screen());
    return out;
}

// A click at (x, y), then the keys (script names), then Esc and a right
// click that ends the tool.
std::string typing(int x, int y, std::initializer_list<const char*> names) {
    std::string s = "at 1 mouse " + std::to_string(x) + " " + std::to_string(y) + " 1\n" +
                    "at 2 mouse " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    int t = 3;
    for (const char* k : names)
        s += "at " + std::to_string(t++) + " key " + k + "\n";
    s += "at " + std::to_string(t++) + " key esc\n";
    s += "at " + std::to_string(t++) + " mouse 0 0 2\n";
    s += "at " + std::to_string(t++) + " mouse 0 0 0\n";
    return s;
}

TEST_F(GtypeTest, AClickPlacesTheCursorAndTypingMovesItOn) {
    const std::string shot = shotfile("cursor");
    start("at 1 mouse 100 50 1\nat 2 mouse 100 50 0\nat 3 key A\n"
          "at 4 shot " +
          shot +
          "\n"
          "at 5 key esc\nat 6 mouse 0 0 2\nat 7 mouse 0 0 0\n");
    luminar::gtype();
    const screenbytes a = area(96, 48, 8, 8);
    EXPECT_EQ(a, glyph('A', 96, 48, 0, 1, 1, 8, 8));
    EXPECT_GT(std::count(a.begin(), a.end(), 15), 10); // in the foreground colour
    const screenbytes mid = readshot(shot);
    // The cursor cell is column 14 of row 7: (104, 48)-(111, 55).
    for (int y = 48; y <= 55; ++y)
        for (int x = 104; x <= 111; ++x)
            ASSERT_EQ(at(mid, x, y), 7) << x << "," << y;
    EXPECT_EQ(at(mid, 112, 48), 0);
    EXPECT_EQ(at(mid, 104, 56), 0);
}

TEST_F(GtypeTest, TheCursorWrapsFromTheLastCellToTheFirst) {
    start(typing(315, 195, {"B", "C"}));
    luminar::gtype();
    EXPECT_EQ(area(312, 192, 8, 8), glyph('B', 312, 192, 0, 1, 1, 8, 8));
    EXPECT_EQ(area(0, 0, 8, 8), glyph('C', 0, 0, 0, 1, 1, 8, 8));
}

TEST_F(GtypeTest, LeftArrowInTheFirstCellGoesToTheLastCellOfTheLastRow) {
    start(typing(3, 3, {"left", "D"}));
    luminar::gtype();
    EXPECT_EQ(area(312, 192, 8, 8), glyph('D', 312, 192, 0, 1, 1, 8, 8));
}

TEST_F(GtypeTest, CursorKeysAndEnterMoveTheCursor) {
    // From column 13, row 7: right, down, up, up, then Enter to column 1 of row 7.
    start(typing(100, 50, {"right", "down", "up", "up", "E", "enter", "F"}));
    luminar::gtype();
    EXPECT_EQ(area(104, 40, 8, 8), glyph('E', 104, 40, 0, 1, 1, 8, 8));
    EXPECT_EQ(area(0, 48, 8, 8), glyph('F', 0, 48, 0, 1, 1, 8, 8));
}

TEST_F(GtypeTest, ShiftF2DoublesTheCellWidthAndKeepsThePixel) {
    // Column 13 of 8 x 8 cells starts at pixel 96, which lies in column 7 of
    // 16 x 8 cells.
    start(typing(100, 50, {"shift+f2", "A"}));
    luminar::gtype();
    EXPECT_EQ(area(96, 48, 16, 8), glyph('A', 96, 48, 0, 2, 1, 16, 8));
    i16 font, xs, ys;
    luminar::getfont(font, xs, ys);
    EXPECT_EQ(font, 0);
    EXPECT_EQ(xs, 2);
    EXPECT_EQ(ys, 1);
}

TEST_F(GtypeTest, CtrlF3TriplesTheCellHeight) {
    // Row 7 of 8-pixel rows starts at pixel 48: row 3 of 24-pixel rows (48..71).
    start(typing(100, 50, {"ctrl+f3", "A"}));
    luminar::gtype();
    EXPECT_EQ(area(96, 48, 8, 24), glyph('A', 96, 48, 0, 1, 3, 8, 24));
}

TEST_F(GtypeTest, F2SelectsFont1WithHalfWidthCells) {
    // The cursor cell keeps its number: column 13 of 4-pixel cells is x = 48.
    const std::string shot = shotfile("font1");
    start("at 1 mouse 100 50 1\nat 2 mouse 100 50 0\nat 3 key f2\n"
          "at 4 shot " +
          shot +
          "\n"
          "at 5 key esc\nat 6 mouse 0 0 3\n");
    luminar::gtype();
    i16 font, xs, ys;
    luminar::getfont(font, xs, ys);
    EXPECT_EQ(font, 1);
    const screenbytes mid = readshot(shot);
    EXPECT_EQ(at(mid, 48, 48), 7);
    EXPECT_EQ(at(mid, 51, 55), 7);
    EXPECT_EQ(at(mid, 52, 48), 0);
    EXPECT_EQ(at(mid, 47, 48), 0);
}

TEST_F(GtypeTest, TheMiddleButtonWaitsForAnotherClick) {
    start("at 1 mouse 10 10 4\nat 2 mouse 10 10 0\n"
          "at 3 mouse 20 20 1\nat 4 mouse 20 20 0\nat 5 key G\nat 6 mouse 0 0 2\n"
          "at 7 mouse 0 0 0\nat 8 mouse 0 0 2\n");
    luminar::gtype(); // the right button ends the typing, the next right click the tool
    EXPECT_EQ(area(16, 16, 8, 8), glyph('G', 16, 16, 0, 1, 1, 8, 8));
}

} // namespace
} // namespace interactive
