// fillspans: span normalisation and sort, the solid/pattern/tile kinds, the
// colour ramp, the three gradients plain and dithered, the fall-throughs,
// the write mode restored, and rows off the screen kept off it.
#include "shapes_fixture.h"

#include <array>
#include <cmath>

namespace shapetest {

using luminar::fillinfo;
using luminar::fillspans;
using luminar::span;

class FillSpans : public ShapesTest {
  protected:
    // Spans covering columns xl..xr of rows y0..y1, listed bottom row first
    // so that the engine's sort matters.
    static std::vector<span> rows(int y0, int y1, int xl, int xr) {
        std::vector<span> v;
        for (int y = y1; y >= y0; --y)
            v.push_back(span{static_cast<i16>(y), static_cast<i16>(xl), static_cast<i16>(xr)});
        return v;
    }
    static void fill(std::vector<span>& v, const fillinfo& info, i16 xc = 0, i16 yc = 0) {
        const i16 count = static_cast<i16>(v.size());
        fillspans(v, count, count, xc, yc, info);
    }
    static void colours(int f, int b) {
        luminar::setfgd(static_cast<i16>(f));
        luminar::setbkg(static_cast<i16>(b));
    }
    // Reference generator of the core: seed := seed * E609h + C507h.
    struct refrandom {
        std::uint16_t seed = 0;
        int next(int n) {
            seed = static_cast<std::uint16_t>((seed + 0x968F) * 0xE609);
            return n == 0 ? seed : seed % n;
        }
    };
};

TEST_F(FillSpans, VerticalRampOverTheSkyRows) {
    colours(176, 191);
    auto v = rows(8, 169, 0, 319);
    fill(v, {0, -1, 0, 0});
    // step = 161 * 32 div 16 = 322; colour = 176 + min(15, (y - 8) * 32 div 322)
    const std::pair<int, int> expect[] = {{8, 176},   {18, 176},  {19, 177},  {28, 177}, {30, 178},
                                          {100, 185}, {159, 191}, {168, 191}, {169, 191}};
    for (auto [y, c] : expect) {
        EXPECT_EQ(px(0, y), c) << "row " << y;
        EXPECT_EQ(countin(0, y, 319, y, c), 320) << "row " << y;
    }
    for (int y = 8; y <= 169; ++y)
        EXPECT_EQ(px(160, y), 176 + std::min(15, (y - 8) * 32 / 322)) << "row " << y;
    EXPECT_EQ(countin(0, 0, 319, 7, 0) + countin(0, 170, 319, 199, 0), 320 * 38);
}

TEST_F(FillSpans, RampFromEqualAndExtremeColours) {
    // 40 and 40 give the ramp 40, 41; rows 0..9: step = 9 * 32 div 2 = 144.
    colours(40, 40);
    auto v = rows(0, 9, 0, 9);
    fill(v, {0, -1, 0, 0});
    for (int y = 0; y <= 9; ++y)
        EXPECT_EQ(px(5, y), y <= 4 ? 40 : 41) << "row " << y;
    // 255 and 255 give the whole palette 0..255: step 32, one colour a row.
    clear(7);
    colours(255, 255);
    v = rows(0, 199, 0, 319);
    fill(v, {0, -1, 0, 0});
    for (int y = 0; y <= 199; ++y)
        EXPECT_EQ(countin(0, y, 319, y, y), 320) << "row " << y;
}

TEST_F(FillSpans, FewRowsUseStepThirtyTwoAndReverseKeepsAnOddMiddle) {
    colours(176, 191);
    auto v = rows(50, 54, 0, 3);
    fill(v, {0, -1, 0, 0});
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(px(0, 50 + k), 176 + k);

    // Reverse: the sky gradient runs from 191 down to 176.
    v = rows(8, 169, 10, 12);
    fill(v, {0, -1, -1, 0});
    EXPECT_EQ(px(10, 8), 191);
    EXPECT_EQ(px(10, 19), 190);
    EXPECT_EQ(px(10, 169), 176);

    // An odd ramp 10..14 reversed is 14, 13, 12, 11, 10.
    colours(14, 10);
    v = rows(100, 104, 0, 0);
    fill(v, {0, -1, -1, 0});
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(px(0, 100 + k), 14 - k);
    // Any reverse value other than -1 runs forwards.
    v = rows(100, 104, 1, 1);
    fill(v, {0, -1, 1, 0});
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(px(1, 100 + k), 10 + k);
}

TEST_F(FillSpans, HorizontalGradientShadesEachRowOnItsOwn) {
    colours(176, 191);
    std::vector<span> v;
    for (int w = 1; w <= 40; ++w) // a triangle: row 10 + w is w pixels wide
        v.push_back(span{static_cast<i16>(10 + w), 100, static_cast<i16>(100 + w - 1)});
    fill(v, {0, -1, 0, 2});
    for (int w = 1; w <= 40; ++w) {
        const int y = 10 + w;
        EXPECT_EQ(px(100, y), 176) << "width " << w;
        EXPECT_EQ(px(100 + w - 1, y), 176 + std::min(w - 1, 15)) << "width " << w;
        EXPECT_EQ(px(100 + w, y), 0) << "width " << w;
    }
    // Width 33: step = 32 * 32 div 16 = 64, so two pixels a colour.
    for (int k = 0; k < 33; ++k)
        EXPECT_EQ(px(100 + k, 43), 176 + std::min(k / 2, 15));
}

TEST_F(FillSpans, SwappedSpanIsDrawnAndTheCallersRecordChanged) {
    colours(9, 0);
    std::array<span, 3> v{span{30, 10, 12}, span{20, 200, 100}, span{10, 5, 5}};
    const i16 count = 3, cap = 3, c0 = 0;
    fillspans(v, count, cap, c0, c0, {});
    EXPECT_EQ(countin(100, 20, 200, 20, 9), 101);
    EXPECT_EQ(countall(9), 101 + 3 + 1);
    // Normalised and sorted in place.
    EXPECT_EQ(v[0].y, 10);
    EXPECT_EQ(v[1].y, 20);
    EXPECT_EQ(v[1].xl, 100);
    EXPECT_EQ(v[1].xr, 200);
    EXPECT_EQ(v[2].y, 30);
}

TEST_F(FillSpans, SortOrdersByRowThenLeftThenRight) {
    std::array<span, 5> v{span{5, 9, 20}, span{5, 3, 8}, span{2, 7, 7}, span{5, 3, 4},
                          span{-1, 0, 0}};
    const i16 count = 5, zero = 0;
    fillspans(v, count, count, zero, zero, {0, -2, 0, 0}); // sorts, paints nothing
    const std::array<std::array<int, 3>, 5> want{
        {{-1, 0, 0}, {2, 7, 7}, {5, 3, 4}, {5, 3, 8}, {5, 9, 20}}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(v[i].y, want[i][0]) << i;
        EXPECT_EQ(v[i].xl, want[i][1]) << i;
        EXPECT_EQ(v[i].xr, want[i][2]) << i;
    }
    EXPECT_EQ(countall(0), 64000);
}

TEST_F(FillSpans, KindsFallThroughsAndTheWriteModeRestored) {
    struct Case {
        fillinfo info;
        int expect; // colour of every painted pixel; -1 = nothing painted
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 33},   {{0, 4, 0, 0}, 33},
        {{0, 100, 0, 0}, 33}, {{0, 3, 0, 0}, 1}, // the big tile starts as all 1
        {{0, 2, 0, 0}, 255},                     // the colour tiles start as all 255
        {{0, -2, 0, 0}, -1},  {{0, -1, 0, 3}, -1},
        {{0, -1, 0, -1}, -1}, {{5, -1, 0, 0}, -1}, // vertical gradient with an unknown dither
        {{5, -1, 0, 2}, 33},                       // horizontal: idx never set, every pixel ramp[0]
        {{5, -1, 0, 1}, 33},                       // radial: the same
    };
    for (const auto& c : cases) {
        clear(0x40);
        colours(33, 40);
        luminar::setmode(3); // the caller's exclusive-or must not apply
        auto v = rows(20, 29, 50, 89);
        fill(v, c.info, 70, 25);
        const int painted = c.expect < 0 ? 0 : countin(50, 20, 89, 29, c.expect);
        EXPECT_EQ(painted, c.expect < 0 ? 0 : 400)
            << "filltype " << c.info.filltype << " direction " << c.info.direction;
        EXPECT_EQ(countall(0x40), 64000 - (c.expect < 0 ? 0 : 400));
        EXPECT_EQ(luminar::getmode(), 3);
    }
}

TEST_F(FillSpans, MonoPatternUsesTheContextColours) {
    colours(12, 3);
    auto v = rows(0, 7, 0, 7);
    fill(v, {0, 1, 0, 0});
    // Pattern 0 is the checkerboard AA 55 ...: set bits (x + y even) are the foreground.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(px(x, y), (x + y) % 2 == 0 ? 12 : 3);
    EXPECT_EQ(luminar::getmode(), 0);
}

TEST_F(FillSpans, CountZeroOrNegativeDrawsNothing) {
    luminar::setmode(5);
    std::array<span, 1> v{span{10, 20, 10}};
    const i16 zero = 0, minus = -3;
    fillspans(v, zero, zero, zero, zero, {});
    fillspans(v, minus, zero, zero, zero, {0, -1, 0, 1});
    EXPECT_EQ(countall(0), 64000);
    EXPECT_EQ(v[0].xl, 20); // not normalised either
    EXPECT_EQ(luminar::getmode(), 5);
}

TEST_F(FillSpans, DitheredVerticalFollowsTheRandomSequence) {
    // An independent model of the draws: per span in sorted order, per pixel
    // left to right, a = rndint(256), and b = rndint(step) only when a >= 128.
    colours(176, 191);
    auto v = rows(8, 169, 0, 319);
    fill(v, {-1, -1, 0, 0});
    refrandom r;
    const int n = 16, step = 322;
    int wrong = 0, atg = 0;
    for (int y = 8; y <= 169; ++y)
        for (int x = 0; x <= 319; ++x) {
            const int val = (y - 8) * 32, g = val / step, rem = val - g * step;
            int idx = g;
            if (r.next(256) >= 128) idx = rem > r.next(step) ? g + 1 : g - 1;
            idx = std::clamp(idx, 0, n - 1);
            atg += idx == g;
            wrong += px(x, y) != 176 + idx;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(atg, 162 * 320 / 2); // half take g, some of the rest clamp back to it
    // The engine consumed exactly as many draws as the model.
    EXPECT_EQ(luminar::rndint(0), r.next(0));
}

TEST_F(FillSpans, DitheredHorizontalAndRadialFollowTheRandomSequence) {
    // The same model of the draws for the kinds that compute a position per
    // pixel: horizontal (each row from its own left end) and radial (the
    // distance from the centre), over rows of different widths handed over
    // out of order.
    struct Case {
        i16 reverse, direction;
    };
    for (const Case c : {Case{0, 2}, Case{-1, 2}, Case{0, 1}, Case{-1, 1}}) {
        luminar::reset_drawinfo();
        clear(0);
        colours(191, 176);
        std::vector<span> v;
        for (int y = 60; y >= 20; --y) // widths 1..81, columns 120 - k..120 + 2k
            v.push_back(span{static_cast<i16>(y), static_cast<i16>(120 - (y - 20)),
                             static_cast<i16>(120 + 2 * (y - 20))});
        fill(v, {-1, -1, c.reverse, c.direction}, 130, 35);
        // R for the radial kind: rx = 200 - 130 = 70, ry = 60 - 35 = 25.
        const int n = 16, rstep = (74 * 32 + 32) / n;
        refrandom r;
        int wrong = 0;
        for (int y = 20; y <= 60; ++y) {
            const int xl = 120 - (y - 20), xr = 120 + 2 * (y - 20);
            const int hstep = std::max(32, (xr - xl) * 32 / n);
            for (int x = xl; x <= xr; ++x) {
                const int dist = static_cast<int>(
                    std::floor(std::sqrt(double((x - 130) * (x - 130) + (y - 35) * (y - 35)))));
                const int val = c.direction == 2 ? (x - xl) * 32 : dist * 32;
                const int step = c.direction == 2 ? hstep : rstep;
                const int g = val / step, rem = val - g * step;
                int idx = g;
                if (r.next(256) >= 128) idx = rem > r.next(step) ? g + 1 : g - 1;
                idx = std::clamp(idx, 0, n - 1);
                wrong += px(x, y) != (c.reverse ? 191 - idx : 176 + idx);
            }
        }
        EXPECT_EQ(wrong, 0) << "direction " << c.direction << " reverse " << c.reverse;
        EXPECT_EQ(luminar::rndint(0), r.next(0)) << "direction " << c.direction;
    }
}

TEST_F(FillSpans, SameSeedSameDither) {
    const fillinfo kinds[] = {{-1, -1, 0, 0}, {-1, -1, 0, 2}, {-1, -1, -1, 1}};
    for (const auto& info : kinds) {
        std::vector<std::uint8_t> first;
        for (int run = 0; run < 2; ++run) {
            luminar::reset_drawinfo(); // seed 0
            clear(0);
            colours(176, 191);
            auto v = rows(8, 169, 0, 319);
            fill(v, info, 160, 88);
            if (run == 0)
                first = snapshot();
            else
                EXPECT_EQ(first, snapshot()) << "direction " << info.direction;
        }
        // A different seed gives a different picture.
        luminar::reset_drawinfo();
        (void)luminar::rndint(0);
        clear(0);
        colours(176, 191);
        auto v = rows(8, 169, 0, 319);
        fill(v, info, 160, 88);
        EXPECT_NE(first, snapshot());
    }
}

TEST_F(FillSpans, RadialPlainShadesByDistanceFromTheCentre) {
    colours(32, 47);
    auto v = rows(50, 150, 110, 210); // a 101 x 101 square around (160, 100)
    fill(v, {0, -1, 0, 1}, 160, 100);
    // R = floor(sqrt(50^2 + 50^2)) = 70; step = (70 * 32 + 32) div 16 = 142.
    const auto expect = [](int x, int y) {
        const int d = static_cast<int>(
            std::floor(std::sqrt(double((x - 160) * (x - 160) + (y - 100) * (y - 100)))));
        return 32 + std::min(15, d * 32 / 142);
    };
    int wrong = 0;
    for (int y = 50; y <= 150; ++y)
        for (int x = 110; x <= 210; ++x)
            wrong += px(x, y) != expect(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(px(160, 100), 32);
    EXPECT_EQ(px(110, 50), 47);
}

TEST_F(FillSpans, GradientRowsOffTheScreenAreClipped) {
    // Rows above and below the screen and columns beyond both edges: raw
    // rows must stay on the screen and keep their positions' colours.
    colours(0, 255); // ramp 0..255
    std::vector<span> v{span{-5, 0, 319}, span{250, 0, 319}, span{10, -100, 400},
                        span{-32768, -32768, 32767}, span{32767, 300, 5000}};
    const i16 count = static_cast<i16>(v.size());
    clear(7);
    fillspans(v, count, count, 0, 0, {0, -1, 0, 2}); // horizontal, plain
    // Row 10: step = 500 * 32 div 256 = 62; pixel x has v = (x + 100) * 32.
    for (int x = 0; x <= 319; ++x)
        ASSERT_EQ(px(x, 10), std::min(255, (x + 100) * 32 / 62)) << "x " << x;
    EXPECT_EQ(countall(7), 64000 - 320);

    // Dithered vertical and radial over the same list: nothing but row 10.
    for (const fillinfo info : {fillinfo{-1, -1, 0, 0}, fillinfo{-1, -1, 0, 1}}) {
        clear(7);
        std::vector<span> w{span{-5, 0, 319}, span{250, 0, 319}, span{10, -100, 400}};
        fillspans(w, 3, 3, 0, 0, info);
        EXPECT_EQ(countin(0, 0, 319, 9, 7) + countin(0, 11, 319, 199, 7), 64000 - 320);
    }
}

TEST_F(FillSpans, CountBeyondTheArrayIsCut) {
    std::array<span, 2> v{span{1, 0, 0}, span{2, 0, 0}};
    const i16 count = 1000, zero = 0;
    fillspans(v, count, count, zero, zero, {0, -1, 0, 2});
    fillspans(v, count, count, zero, zero, {});
    EXPECT_EQ(countall(0) + countin(0, 1, 0, 2, 15), 64000);
}

} // namespace shapetest
