// Patterns and tiles: loading, selecting, and turning a tile into a pattern.
#include "core_fixture.h"

#include <array>

namespace coretest {
namespace {

using namespace luminar;

using PatternsTest = CoreTest;

// A tile whose byte i is base + i.
std::array<u8, 64> numbered_tile(u8 base) {
    std::array<u8, 64> t;
    for (int i = 0; i < 64; ++i)
        t[i] = static_cast<u8>(base + i);
    return t;
}

// Draws the 8 x 8 square at (0, 0) in mode m with source colour 1 and
// returns its pixels, row by row.
std::array<u8, 64> square_in_mode(i16 m) {
    setmode(m);
    for (i16 y = 0; y < 8; ++y)
        gline(0, y, 7, y, 1);
    std::array<u8, 64> out;
    for (int i = 0; i < 64; ++i)
        out[i] = platform::screen()[(i % 8) + 320 * (i / 8)];
    return out;
}

TEST_F(PatternsTest, TileNumbersWrapAndLoadingSelects) {
    loadtile(5, numbered_tile(100)); // tile 1, now current
    EXPECT_EQ(square_in_mode(16), numbered_tile(100));
    loadtile(2, numbered_tile(50));
    seltile(7); // tile 3: never loaded, all 255
    std::array<u8, 64> all255;
    all255.fill(255);
    EXPECT_EQ(square_in_mode(16), all255);
    seltile(-3); // -3 AND 3 = 1
    EXPECT_EQ(square_in_mode(16), numbered_tile(100));
}

TEST_F(PatternsTest, PatternNumbersWrapAndLoadingSelects) {
    setfgd(20);
    setbkg(10);
    const std::array<u8, 8> stripes = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    loadpat(35, stripes); // pattern 3
    auto sq = square_in_mode(8);
    EXPECT_EQ(sq[0], 20);
    EXPECT_EQ(sq[4], 10);
    EXPECT_EQ(sq[4 * 8 + 0], 10);
    EXPECT_EQ(sq[4 * 8 + 7], 20);
    selpat(33); // pattern 1: solid
    sq = square_in_mode(8);
    for (u8 v : sq)
        EXPECT_EQ(v, 20);
    selpat(3);
    EXPECT_EQ(square_in_mode(8)[4], 10);
}

TEST_F(PatternsTest, LoadedPatternIsAnchoredToTheScreen) {
    setfgd(20);
    setbkg(10);
    const std::array<u8, 8> pat = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
    loadpat(3, pat);
    setmode(8);
    // A diagonal line of the pattern: pixel (k, y) is f when k mod 8 = y mod 8.
    gline(0, 21, 319, 21, 1);
    for (int x = 0; x < 320; ++x)
        EXPECT_EQ(px(x, 21), x % 8 == 5 ? 20 : 10) << x;
}

TEST_F(PatternsTest, BigTileIsSixteenSquare) {
    std::array<u8, 256> big;
    for (int i = 0; i < 256; ++i)
        big[i] = static_cast<u8>(i);
    loadbigtile(big);
    setmode(24);
    gline(0, 37, 319, 37, 1);
    for (int x = 0; x < 320; ++x)
        EXPECT_EQ(px(x, 37), 5 * 16 + x % 16) << x;
}

TEST_F(PatternsTest, Tiletopat) {
    std::array<u8, 64> tile{};
    const u8 row0[8] = {0, 7, 0, 0, 0, 0, 0, 9};
    std::copy(row0, row0 + 8, tile.begin());
    for (int c = 0; c < 8; ++c)
        tile[8 * 3 + c] = 1; // row 3 all set
    loadtile(2, tile);
    seltile(0);
    selpat(4);
    tiletopat(6, 37); // tile 2 into pattern 5
    // The current pattern (4) and tile (0) did not change.
    setfgd(1);
    setbkg(0);
    auto sq = square_in_mode(16);
    EXPECT_EQ(sq[0], 255);
    selpat(5);
    sq = square_in_mode(8);
    // Row 0 = 41h: columns 1 and 7 set.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(sq[c], (c == 1 || c == 7) ? 1 : 0) << c;
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(sq[8 * 3 + c], 1);
        EXPECT_EQ(sq[8 * 2 + c], 0);
    }
}

TEST_F(PatternsTest, ShortSourcesArePaddedWithZeros) {
    const std::array<u8, 3> three = {9, 9, 9};
    loadtile(0, three);
    const auto sq = square_in_mode(16);
    EXPECT_EQ(sq[2], 9);
    EXPECT_EQ(sq[3], 0);
    EXPECT_EQ(sq[63], 0);
}

} // namespace
} // namespace coretest
