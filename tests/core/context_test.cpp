// Drawing context: start values, colours, write modes, fit, and the pixel
// operations of all 16 operations and 3 pattern sources.
#include "core_fixture.h"

#include <array>

namespace coretest {
namespace {

using namespace luminar;

using ContextTest = CoreTest;

TEST_F(ContextTest, StartValues) {
    EXPECT_EQ(getfgd(), 15);
    EXPECT_EQ(getbkg(), 0);
    EXPECT_EQ(getmode(), 0);
    // Pattern 0 (checkerboard) is current, and so is colour tile 0 (all 255).
    setmode(8);
    gline(0, 0, 7, 0, 1);
    gline(0, 1, 7, 1, 1);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(px(x, 0), x % 2 == 0 ? 15 : 0) << x;
        EXPECT_EQ(px(x, 1), x % 2 == 1 ? 15 : 0) << x;
    }
    setmode(16);
    gline(0, 2, 7, 2, 1);
    EXPECT_EQ(px(5, 2), 255);
    setmode(24); // the big tile: every byte 1
    gline(0, 3, 7, 3, 9);
    EXPECT_EQ(px(3, 3), 1);
}

TEST_F(ContextTest, ResetRestoresStartValues) {
    setfgd(3);
    setbkg(4);
    setmode(19);
    setfont(2, 3, 4);
    selpat(5);
    rndint(0);
    reset_drawinfo();
    EXPECT_EQ(getfgd(), 15);
    EXPECT_EQ(getbkg(), 0);
    EXPECT_EQ(getmode(), 0);
    i16 f, xs, ys;
    getfont(f, xs, ys);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(xs, 1);
    EXPECT_EQ(ys, 1);
    EXPECT_EQ(rndint(0), 50439);
    gpset(1, 1, 77); // mode 0 again: plain replace
    EXPECT_EQ(px(1, 1), 77);
}

TEST_F(ContextTest, ColoursKeepTheirLowByte) {
    setfgd(300);
    EXPECT_EQ(getfgd(), 44);
    setbkg(-1);
    EXPECT_EQ(getbkg(), 255);
    setmode(37);
    EXPECT_EQ(getmode(), 5);
    setmode(-1);
    EXPECT_EQ(getmode(), 31);
}

TEST_F(ContextTest, FitClampsIntoTheWindow) {
    struct Case {
        i16 x, y, fx, fy;
    };
    const Case cases[] = {{-5, 250, 0, 199},    {400, -1, 319, 0},       {10, 20, 10, 20},
                          {319, 199, 319, 199}, {-32768, 32767, 0, 199}, {320, 200, 319, 199}};
    for (const Case& c : cases) {
        i16 x = c.x, y = c.y;
        fit(x, y);
        EXPECT_EQ(x, c.fx) << c.x << "," << c.y;
        EXPECT_EQ(y, c.fy) << c.x << "," << c.y;
    }
}

// One pixel drawn through a write mode: destination d, source s, context
// colours b and f, expected result.
struct OpCase {
    int op;
    u8 d, s, b, f, expected;
};

// Operations 0..7 without a pattern.
constexpr OpCase kPlainOps[] = {
    {0, 0x5A, 0x0F, 7, 9, 0x0F}, {1, 0x5A, 0x0F, 7, 9, 0x0A}, {2, 0x5A, 0x0F, 7, 9, 0x5F},
    {3, 0x5A, 0x0F, 7, 9, 0x55}, {4, 0x5A, 0x00, 7, 9, 0x5A}, // colour 0 is transparent
    {4, 0x5A, 0x0F, 7, 9, 0x0F}, {5, 0x5A, 0x07, 7, 9, 0x5A}, // the background colour is
                                                              // transparent
    {5, 0x5A, 0x0F, 7, 9, 0x0F}, {5, 0x5A, 0x00, 7, 9, 0x00}, {6, 0x5A, 0x07, 7, 9, 0x5A},
    {6, 0x5A, 0x0F, 7, 9, 0x09}, // drawn in the foreground colour
    {7, 0x09, 0x0F, 7, 9, 0x0F}, // only over the foreground colour
    {7, 0x5A, 0x0F, 7, 9, 0x5A}, {7, 0x09, 0x07, 7, 9, 0x09},
};

TEST_F(ContextTest, PlainOperationsTable) {
    for (const OpCase& c : kPlainOps) {
        setbkg(c.b);
        setfgd(c.f);
        setmode(static_cast<i16>(c.op));
        scr()[10 + 320 * 10] = c.d;
        gpset(10, 10, c.s);
        EXPECT_EQ(px(10, 10), c.expected) << "op " << c.op << " s " << int(c.s);
    }
}

// Operations 8..15: the pattern colour p = 0x33 takes the place of s as the
// value written; the tests still look at s.
constexpr u8 kP = 0x33;
constexpr OpCase kPatternOps[] = {
    {0, 0x5A, 0x0F, 7, 9, 0x33}, {1, 0x5A, 0x0F, 7, 9, 0x12},
    {2, 0x5A, 0x0F, 7, 9, 0x7B}, {3, 0x5A, 0x0F, 7, 9, 0x69},
    {4, 0x5A, 0x00, 7, 9, 0x5A}, {4, 0x5A, 0x0F, 7, 9, 0x33},
    {5, 0x5A, 0x07, 7, 9, 0x5A}, {5, 0x5A, 0x0F, 7, 9, 0x33},
    {6, 0x5A, 0x07, 7, 9, 0x5A}, // op 14 = op 6: the pattern colour is not used
    {6, 0x5A, 0x0F, 7, 9, 0x09}, {7, 0x09, 0x0F, 7, 9, 0x33},
    {7, 0x5A, 0x0F, 7, 9, 0x5A}, {7, 0x09, 0x07, 7, 9, 0x09},
};

TEST_F(ContextTest, PatternOperationsTableForTileAndBigTile) {
    // Pixel (21, 13): colour tile byte 5 * 8 + 5, big tile byte 13 * 16 + 5.
    std::array<u8, 64> tile{};
    tile[5 * 8 + 5] = kP;
    std::array<u8, 256> big{};
    big[13 * 16 + 5] = kP;
    loadtile(2, tile);
    loadbigtile(big);
    for (int source : {2, 3}) {
        for (const OpCase& c : kPatternOps) {
            setbkg(c.b);
            setfgd(c.f);
            setmode(static_cast<i16>(source * 8 + c.op));
            scr()[21 + 320 * 13] = c.d;
            gpset(21, 13, c.s);
            EXPECT_EQ(px(21, 13), c.expected)
                << "source " << source << " op " << c.op + 8 << " s " << int(c.s);
        }
    }
}

TEST_F(ContextTest, MonoPatternTakesForegroundOrBackground) {
    // Pattern 0 is the checkerboard: bit set (p = f) at (0, 0), clear (p = b) at (1, 0).
    setfgd(0x30);
    setbkg(0x0C);
    setmode(8 + 2); // or
    scr()[0] = 0x01;
    scr()[1] = 0x01;
    scr()[2] = 0x01;
    gpset(0, 0, 99);
    gpset(1, 0, 99);
    EXPECT_EQ(px(0, 0), 0x31);
    EXPECT_EQ(px(1, 0), 0x0D);
    // The colours count at the time of drawing, not of setmode.
    setfgd(0x40);
    gpset(2, 0, 99);
    EXPECT_EQ(px(2, 0), 0x40 | 0x01);
}

TEST_F(ContextTest, Mode12LeavesSourceZeroAlone) {
    clear(50);
    setfgd(4);
    setbkg(5);
    setmode(12);
    gline(0, 0, 7, 0, 0);
    gline(0, 1, 7, 1, 200);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(px(x, 0), 50);
        EXPECT_EQ(px(x, 1), x % 2 == 1 ? 4 : 5); // row 1 of pattern 0 is 55h
    }
}

TEST_F(ContextTest, Ops6And14AreIdentical) {
    std::mt19937 gen(6);
    for (int i = 0; i < 200; ++i) {
        const u8 d = static_cast<u8>(gen()), s = static_cast<u8>(gen() % 4),
                 b = static_cast<u8>(gen() % 4), f = static_cast<u8>(gen());
        setbkg(b);
        setfgd(f);
        for (int mode : {6, 14, 22, 30}) {
            scr()[mode] = d;
            setmode(static_cast<i16>(mode));
            gpset(static_cast<i16>(mode), 0, s);
        }
        EXPECT_EQ(px(14, 0), px(6, 0));
        EXPECT_EQ(px(22, 0), px(6, 0));
        EXPECT_EQ(px(30, 0), px(6, 0));
    }
}

} // namespace
} // namespace coretest
