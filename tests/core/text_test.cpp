// Text and fonts: gchar, gprt, loadfont, setfont, getfont.
#include "core_fixture.h"

#include <array>
#include <vector>

namespace coretest {
namespace {

using namespace luminar;

class TextTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        clear(0);
        setfgd(15);
        setbkg(3);
    }

    // True when every pixel of the w x h area at (x, y) was written (f or b
    // on a screen of 0s).
    static bool filled(int x, int y, int w = 8, int h = 8) {
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (px(x + c, y + r) == 0) return false;
        return true;
    }
    static int count_written() {
        int n = 0;
        for (int i = 0; i < platform::kScreenBytes; ++i)
            n += scr()[i] != 0;
        return n;
    }
    // Checks the w x h glyph rows at (x, y), each bit an xs x ys block of f or b.
    static void expect_glyph(int x, int y, const u8* rows, int w, int h, int xs = 1, int ys = 1) {
        for (int r = 0; r < h * ys; ++r)
            for (int c = 0; c < w * xs; ++c) {
                const bool bit = rows[r / ys] & (0x80 >> (c / xs));
                ASSERT_EQ(px(x + c, y + r), bit ? 15 : 3) << "at " << x + c << "," << y + r;
            }
    }
    static const u8* builtin(int code) { return platform::bios_font() + 8 * code; }
};

// A font slot: height h, every width w, and glyph rows made from the code.
std::vector<u8> make_font(unsigned w, unsigned h) {
    std::vector<u8> slot(1024, 0);
    slot[32] = static_cast<u8>(h);
    slot[33] = static_cast<u8>(h >> 8);
    for (int c = 32; c < 128; ++c) {
        slot[64 + 2 * (c - 32)] = static_cast<u8>(w);
        slot[65 + 2 * (c - 32)] = static_cast<u8>(w >> 8);
        for (int r = 0; r < 8; ++r)
            slot[256 + 8 * (c - 32) + r] = static_cast<u8>(c * 7 + r * 29);
    }
    return slot;
}

TEST_F(TextTest, GprtDrawsTheBuiltInSetAndKeepsTheSelection) {
    loadfont(1, make_font(5, 6));
    setfont(2, 2, 3);
    gprt(1, 1, "AB");
    expect_glyph(0, 0, builtin('A'), 8, 8);
    expect_glyph(8, 0, builtin('B'), 8, 8);
    EXPECT_EQ(count_written(), 128);
    i16 f, xs, ys;
    getfont(f, xs, ys);
    EXPECT_EQ(f, 2);
    EXPECT_EQ(xs, 2);
    EXPECT_EQ(ys, 3);
}

struct PrintCase {
    int row, col;
    const char* text;
    std::vector<std::pair<int, int>> cells; // top-left corners drawn
};

TEST_F(TextTest, GprtPlacement) {
    const PrintCase cases[] = {
        {1, 38, "ABCD", {{296, 0}, {304, 0}}}, // stops after column 39
        {1, 40, "AB", {{312, 0}}},             // column 40 only when it starts there
        {0, 1, "A", {{0, 192}}},               // y = -8 lands on the bottom
        {25, 1, "AB", {{0, 192}, {8, 192}}},
        {3, 0, "AB", {{312, 16}, {0, 16}}}, // x = -8 lands on the right edge
        {2, 1, "", {}},
    };
    for (const PrintCase& c : cases) {
        clear(0);
        gprt(c.row, c.col, c.text);
        for (auto [x, y] : c.cells)
            EXPECT_TRUE(filled(x, y)) << c.row << "," << c.col << " cell " << x << "," << y;
        EXPECT_EQ(count_written(), 64 * static_cast<int>(c.cells.size())) << c.row << "," << c.col;
    }
}

TEST_F(TextTest, GprtWritesDirectlyWhateverTheMode) {
    setmode(3);
    clear(0);
    gprt(1, 1, "A");
    expect_glyph(0, 0, builtin('A'), 8, 8);
}

TEST_F(TextTest, GcharIsMovedToEndInsideTheWindow) {
    gchar(316, 0, 65);
    expect_glyph(312, 0, builtin(65), 8, 8);
    EXPECT_EQ(count_written(), 64);

    clear(0);
    setfont(0, 2, 3);
    gchar(310, 190, 'K');
    expect_glyph(304, 176, builtin('K'), 8, 8, 2, 3);
    EXPECT_EQ(count_written(), 16 * 24);

    clear(0);
    gchar(-1, 5, 'K'); // negative x counts as large: moved to the right edge
    EXPECT_TRUE(filled(304, 5, 16, 24));
}

TEST_F(TextTest, GcharCodesWrapAt256) {
    gchar(0, 0, 256 + 'Z');
    expect_glyph(0, 0, builtin('Z'), 8, 8);
}

TEST_F(TextTest, LoadedFontUsesItsSizes) {
    const auto slot = make_font(5, 6);
    loadfont(0, slot);
    setfont(1, 1, 1);
    gchar(10, 10, 'A');
    expect_glyph(10, 10, &slot[256 + 8 * ('A' - 32)], 5, 6);
    EXPECT_EQ(count_written(), 30);

    // Codes outside 32..127 draw the space of the font.
    clear(0);
    gchar(10, 10, 200);
    expect_glyph(10, 10, &slot[256], 5, 6);
    clear(0);
    gchar(10, 10, -1);
    expect_glyph(10, 10, &slot[256], 5, 6);

    // Scaled, and moved to end on the right edge: 319 + 1 - 3 * 5 = 305.
    clear(0);
    setfont(1, 3, 2);
    gchar(400, 0, 'b');
    expect_glyph(305, 0, &slot[256 + 8 * ('b' - 32)], 5, 6, 3, 2);
}

TEST_F(TextTest, OversizedFontSizesAreReadAsEight) {
    loadfont(5, make_font(300, 40));
    setfont(6, 1, 1);
    gchar(0, 0, 'C');
    EXPECT_EQ(count_written(), 64);
    EXPECT_TRUE(filled(0, 0));
}

TEST_F(TextTest, NeverLoadedSlotsDrawTheBuiltInSet) {
    for (i16 font = 1; font <= 6; ++font) {
        clear(0);
        setfont(font, 1, 1);
        gchar(0, 0, 'Q');
        expect_glyph(0, 0, builtin('Q'), 8, 8);
    }
}

TEST_F(TextTest, LoadfontOutsideTheSlotsChangesNothing) {
    loadfont(6, make_font(3, 3));
    loadfont(-1, make_font(3, 3));
    for (i16 font = 1; font <= 6; ++font) {
        clear(0);
        setfont(font, 1, 1);
        gchar(0, 0, 'Q');
        EXPECT_EQ(count_written(), 64) << font;
    }
}

TEST_F(TextTest, ShortFontSourceIsPaddedWithZeros) {
    // 40 bytes: the height word is 0, so no glyph rows are drawn.
    std::vector<u8> part(40, 0xFF);
    part[32] = 0;
    part[33] = 0;
    loadfont(2, part);
    setfont(3, 1, 1);
    gchar(0, 0, 'A');
    EXPECT_EQ(count_written(), 0);
}

struct FontCase {
    i16 font, xs, ys;
    i16 got_font, got_xs, got_ys;
};

TEST_F(TextTest, SetfontFallbacks) {
    const FontCase cases[] = {
        {9, 0, 12, 0, 1, 1}, {6, 8, 8, 6, 8, 8}, {-1, -1, 9, 0, 1, 1},
        {7, 1, 2, 0, 1, 2},  {3, 4, 0, 3, 4, 1}, {0, 1, 1, 0, 1, 1},
    };
    for (const FontCase& c : cases) {
        setfont(c.font, c.xs, c.ys);
        i16 f, xs, ys;
        getfont(f, xs, ys);
        EXPECT_EQ(f, c.got_font) << c.font << "," << c.xs << "," << c.ys;
        EXPECT_EQ(xs, c.got_xs) << c.font << "," << c.xs << "," << c.ys;
        EXPECT_EQ(ys, c.got_ys) << c.font << "," << c.xs << "," << c.ys;
    }
}

} // namespace
} // namespace coretest
