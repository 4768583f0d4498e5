// Structural checks of the built-in 8 x 8 character set.
#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
extern const std::uint8_t kFont8x8[256 * 8];
}

namespace {

const std::uint8_t* glyph(int code) {
    return platform::kFont8x8 + 8 * code;
}

bool blank(int code) {
    for (int row = 0; row < 8; ++row)
        if (glyph(code)[row] != 0) return false;
    return true;
}

bool same(int a, int b) {
    for (int row = 0; row < 8; ++row)
        if (glyph(a)[row] != glyph(b)[row]) return false;
    return true;
}

TEST(Font8x8, SpaceIsBlankAndFullBlockIsFull) {
    EXPECT_TRUE(blank(32));
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(glyph(219)[row], 0xFF) << "row " << row;
}

TEST(Font8x8, EveryPrintableAsciiGlyphIsDrawnAndDistinct) {
    for (int c = 33; c <= 126; ++c) {
        EXPECT_FALSE(blank(c)) << "code " << c;
        for (int d = c + 1; d <= 126; ++d)
            EXPECT_FALSE(same(c, d)) << c << " and " << d;
    }
}

// Letters keep the last column blank so that text has spacing, and only
// the descenders reach the bottom row.
TEST(Font8x8, LettersAndDigitsLeaveSpacing) {
    for (int c = 33; c <= 126; ++c) {
        if (c == 95) continue; // the low line fills the bottom row by design
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(glyph(c)[row] & 1, 0) << "code " << c;
    }
    for (int c : {'A', 'B', 'Z', 'a', 'b', 'x', '0', '9'})
        EXPECT_EQ(glyph(c)[7], 0) << "code " << c;
    for (int c : {'g', 'j', 'p', 'q', 'y'})
        EXPECT_NE(glyph(c)[7], 0) << "code " << c;
}

// Box-drawing glyphs must meet their neighbours: a line through the
// centre reaches the edges it points to.
TEST(Font8x8, BoxDrawingLinesReachTheEdges) {
    const std::uint8_t* h = glyph(196); // single horizontal
    int full_rows = 0;
    for (int row = 0; row < 8; ++row) {
        if (h[row] == 0xFF) {
            ++full_rows;
            EXPECT_TRUE(row == 3 || row == 4) << "row " << row;
        } else {
            EXPECT_EQ(h[row], 0) << "row " << row;
        }
    }
    EXPECT_GE(full_rows, 1);

    const std::uint8_t* v = glyph(179); // single vertical: the same column in every row
    EXPECT_NE(v[0], 0);
    for (int row = 1; row < 8; ++row)
        EXPECT_EQ(v[row], v[0]) << "row " << row;
    EXPECT_TRUE((v[0] & 0x18) != 0) << "the vertical passes through the centre";

    const std::uint8_t* cross = glyph(197); // single cross: both lines
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(cross[row] & v[0], v[0]) << "row " << row;
    for (int row = 0; row < 8; ++row)
        if (h[row] == 0xFF) {
            EXPECT_EQ(cross[row], 0xFF);
        }

    // Double lines (205 horizontal, 186 vertical) also run edge to edge.
    int double_rows = 0;
    for (int row = 0; row < 8; ++row)
        double_rows += glyph(205)[row] == 0xFF;
    EXPECT_EQ(double_rows, 2);
    for (int row = 1; row < 8; ++row)
        EXPECT_EQ(glyph(186)[row], glyph(186)[0]);
}

TEST(Font8x8, LettersDiffer) {
    EXPECT_FALSE(same('A', 'B'));
    EXPECT_FALSE(same('O', '0'));
    EXPECT_FALSE(same('l', '1'));
    EXPECT_FALSE(same('I', 'l'));
}

} // namespace
