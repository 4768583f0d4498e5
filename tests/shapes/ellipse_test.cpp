// The ellipse stepping, ellipse, fillellipse and roundrect.
#include "shapes/ellipsestep.h"
#include "shapes_fixture.h"

#include <cmath>
#include <set>
#include <utility>

namespace shapetest {

using luminar::ellipse;
using luminar::fillellipse;
using luminar::fillinfo;
using luminar::rectangle;
using luminar::roundrect;
using offsets = std::vector<std::pair<int, int>>;

static offsets stepping(i16 a, i16 b) {
    offsets out;
    luminar::ellipsestep(a, b, [&](i16 x, i16 y) { out.emplace_back(x, y); });
    return out;
}

class Ellipse : public ShapesTest {};

TEST(EllipseStepping, Offsets) {
    EXPECT_EQ(stepping(5, 3), (offsets{{0, 3}, {1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 1}, {5, 0}}));
    EXPECT_EQ(stepping(40, 0), (offsets{{0, 0}}));
    EXPECT_EQ(stepping(0, 3), (offsets{{0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    EXPECT_EQ(stepping(0, 0), (offsets{{0, 0}}));
    EXPECT_TRUE(stepping(5, -3).empty());
}

TEST(EllipseStepping, EveryRowOnceInRegionTwoAndWithinTheCapacity) {
    for (int a = 0; a <= 120; a += 7)
        for (int b = 0; b <= 120; b += 5) {
            const auto o = stepping(static_cast<i16>(a), static_cast<i16>(b));
            ASSERT_FALSE(o.empty());
            EXPECT_EQ(o.front(), std::make_pair(0, b));
            EXPECT_EQ(o.back().second, 0);
            // fillellipse's list holds 3m + 3 spans, two per offset.
            EXPECT_LE(2 * o.size(), 3u * std::max(a, b) + 3) << a << " " << b;
            for (std::size_t i = 1; i < o.size(); ++i) {
                EXPECT_GE(o[i].first, o[i - 1].first);
                EXPECT_LE(o[i].second, o[i - 1].second);
            }
        }
}

TEST(EllipseStepping, IntegerRoundingMatchesTheFloatingPointFormulas) {
    // The two corrections of the decision value are written with floating
    // point and rounding to the nearest; the stepping computes them exactly
    // in integers. Compare with a direct floating-point version.
    const auto reference = [](std::int64_t a, std::int64_t b) {
        const std::int64_t a2 = a * a, b2 = b * b, ta2 = 2 * a2, tb2 = 2 * b2;
        std::int64_t x = 0, y = b, px = 0, py = ta2 * b;
        std::int64_t d = std::llround(double(b2 - a2 * b) + double(a2) / 4);
        offsets out;
        while (px < py) {
            out.emplace_back(x, y);
            if (d > 0) --y, py -= ta2, d -= py;
            ++x, px += tb2, d += b2 + px;
        }
        d += std::llround((3.0 * double(a2 - b2) / 2 - double(px + py)) / 2);
        while (y >= 0) {
            out.emplace_back(x, y);
            if (d < 0) ++x, px += tb2, d += px;
            --y, py -= ta2, d += a2 - py;
        }
        return out;
    };
    for (int a = 0; a <= 260; a += 1 + a / 16)
        for (int b = 0; b <= 260; b += 1 + b / 16)
            ASSERT_EQ(stepping(static_cast<i16>(a), static_cast<i16>(b)), reference(a, b))
                << a << " x " << b;
    for (int r : {1000, 4099, 20000, 32767})
        EXPECT_EQ(stepping(static_cast<i16>(r), 77), reference(r, 77)) << r;
}

TEST_F(Ellipse, OutlineFiveByThreePlotsTwentyEightPoints) {
    const offsets o = stepping(5, 3);
    std::set<std::pair<int, int>> pts;
    for (auto [x, y] : o)
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                pts.emplace(160 + sx * x, 100 + sy * y);
    EXPECT_EQ(pts.size(), 24u);

    ellipse(160, 100, 5, 3, 9, 0, 1);
    EXPECT_EQ(countall(9), 24);
    for (auto [x, y] : pts)
        EXPECT_EQ(px(x, y), 9);

    // Under exclusive-or the four doubly plotted extremes end unchanged.
    clear(0);
    luminar::setmode(3);
    ellipse(160, 100, 5, 3, 255, 0, 1);
    EXPECT_EQ(countall(255), 20);
    for (auto [x, y] : {std::pair{160, 97}, {160, 103}, {155, 100}, {165, 100}})
        EXPECT_EQ(px(x, y), 0);
    ellipse(160, 100, 5, 3, 255, 0, 1);
    EXPECT_EQ(countall(0), 64000);
}

TEST_F(Ellipse, DegenerateRadii) {
    ellipse(100, 100, 30, 0, 4, 0, 1);
    EXPECT_EQ(countall(4), 1);
    EXPECT_EQ(px(100, 100), 4);
    luminar::setmode(3);
    ellipse(100, 100, 30, 0, 255, 0, 2); // two one-pixel lines: unchanged
    EXPECT_EQ(px(100, 100), 4);
    luminar::setmode(0);
    clear(0);
    ellipse(100, 100, 0, 3, 4, 0, 1);
    EXPECT_EQ(countin(100, 97, 100, 103, 4), 7);
    EXPECT_EQ(countall(4), 7);
}

TEST_F(Ellipse, FilledPassesAndStyleThree) {
    ellipse(160, 100, 20, 10, 4, 15, 3);
    // Every row from 90 to 110 is covered; the border points are colour 15.
    for (int y = 90; y <= 110; ++y)
        EXPECT_EQ(px(160, y), y == 90 || y == 110 ? 15 : 4) << y;
    EXPECT_EQ(px(140, 100), 15);
    EXPECT_EQ(px(180, 100), 15);
    EXPECT_EQ(px(141, 100), 4);
    EXPECT_EQ(px(139, 100), 0);
    // Invalid style.
    startsession("");
    ellipse(160, 100, 20, 10, 4, 15, 4);
    EXPECT_TRUE(buzzedonce());
    EXPECT_EQ(countall(0), 64000);
}

TEST_F(Ellipse, FilledEllipseOffTheScreenIsClamped) {
    ellipse(5, 195, 30, 20, 6, 0, 2);
    EXPECT_EQ(px(0, 195), 6);
    EXPECT_EQ(px(0, 199), 6);
    // Far away: the outline points land on the screen's edges only.
    clear(0);
    ellipse(-30000, 30000, 30000, 30000, 6, 0, 1);
    EXPECT_GT(countall(6), 0);
    EXPECT_EQ(countin(1, 0, 318, 198, 6), 0);
}

class FillEllipse : public ShapesTest {};

TEST_F(FillEllipse, SolidFillPaintsTheFirstColourAndKeepsTheContext) {
    luminar::setfgd(77);
    luminar::setbkg(78);
    luminar::setmode(3);
    clear(0x11);
    fillellipse(160, 100, 40, 25, 4, 15, 2, fillinfo{});
    EXPECT_EQ(luminar::getfgd(), 77);
    EXPECT_EQ(luminar::getbkg(), 78);
    EXPECT_EQ(luminar::getmode(), 3);
    // Same pixels as the plain filled ellipse in write mode 0.
    const auto got = snapshot();
    luminar::setmode(0);
    clear(0x11);
    ellipse(160, 100, 40, 25, 4, 15, 2);
    EXPECT_EQ(got, snapshot());
    EXPECT_EQ(px(160, 100), 4);

    // Style 6: the fill in bc; style 3: fill then the outline points in bc.
    clear(0);
    fillellipse(160, 100, 40, 25, 4, 15, 6, fillinfo{});
    EXPECT_EQ(px(160, 100), 15);
    clear(0);
    fillellipse(160, 100, 40, 25, 4, 15, 3, fillinfo{});
    EXPECT_EQ(px(160, 100), 4);
    EXPECT_EQ(px(160, 75), 15);
    EXPECT_EQ(px(120, 100), 15);
    EXPECT_EQ(luminar::getfgd(), 77);
    EXPECT_EQ(luminar::getbkg(), 78);
}

TEST_F(FillEllipse, RadialGradientFromCentreToRim) {
    for (i16 reverse : {i16{0}, i16{-1}}) {
        clear(0);
        fillellipse(160, 100, 50, 30, 32, 47, 2, fillinfo{0, -1, reverse, 1});
        // Spans 110..210 x 70..130: R = floor(sqrt(50^2 + 30^2)) = 58, step =
        // (58 * 32 + 32) div 16 = 118; the rim at (110, 100) has d = 50: index 13.
        const int centre = reverse ? 47 : 32, rim = reverse ? 47 - 13 : 32 + 13;
        EXPECT_EQ(px(160, 100), centre);
        EXPECT_EQ(px(110, 100), rim);
        EXPECT_EQ(px(210, 100), rim);
        EXPECT_EQ(px(160, 70), reverse ? 47 - 8 : 32 + 8); // d = 30: 960 div 118 = 8
        // Colour grows (or falls) steadily along the radius.
        for (int x = 161; x <= 210; ++x)
            EXPECT_TRUE(reverse ? px(x, 100) <= px(x - 1, 100) : px(x, 100) >= px(x - 1, 100));
        // Nothing outside the ellipse's box.
        EXPECT_EQ(countin(0, 0, 319, 69, 0) + countin(0, 131, 319, 199, 0), 320 * 139);
        EXPECT_EQ(countin(0, 70, 109, 130, 0) + countin(211, 70, 319, 130, 0), 61 * 219);
    }
}

TEST_F(FillEllipse, CentreNearTheEdgeClampsSpans) {
    luminar::setfgd(1);
    fillellipse(10, 100, 30, 20, 9, 0, 2, fillinfo{0, -1, 0, 2}); // horizontal gradient
    // Every row of the ellipse begins at column 0 with ramp[0] = 0 and the
    // screen beyond the ellipse stays 0; the row through the centre reaches 40.
    EXPECT_EQ(px(0, 100), 0);
    EXPECT_EQ(px(40, 100), 9);
    EXPECT_EQ(px(41, 100), 0);
    EXPECT_GT(px(20, 100), 0);
    EXPECT_EQ(luminar::getfgd(), 1);

    // Gradients with centres off the screen (the radial centre kept as
    // given) cover exactly the pixels the solid fill covers.
    for (auto [xc, yc] : {std::pair{-40, 100}, {400, 250}, {160, -300}, {-32000, 32000}}) {
        const auto cx = static_cast<i16>(xc), cy = static_cast<i16>(yc);
        clear(0);
        fillellipse(cx, cy, 100, 120, 1, 0, 2, fillinfo{});
        const auto solid = snapshot();
        for (const fillinfo info :
             {fillinfo{-1, -1, 0, 1}, fillinfo{-1, -1, 0, 0}, fillinfo{0, -1, 0, 2}}) {
            clear(0);
            fillellipse(cx, cy, 100, 120, 176, 191, 2, info);
            int differ = 0;
            for (int i = 0; i < 64000; ++i)
                differ += (solid[i] != 0) != (platform::screen()[i] != 0);
            EXPECT_EQ(differ, 0) << xc << "," << yc << " direction " << info.direction;
        }
    }
}

TEST_F(FillEllipse, HugeRadiiStayBoundedAndFillTheScreen) {
    fillellipse(160, 100, 30000, 30000, 5, 0, 2, fillinfo{0, 1, 0, 0});
    // The whole screen in the checkerboard of colours 5 and 0.
    EXPECT_EQ(countall(5), 32000);
    EXPECT_EQ(countall(0), 32000);
    EXPECT_EQ(px(0, 0), 5);
    EXPECT_EQ(luminar::getfgd(), 15);
}

TEST_F(FillEllipse, SameFillAsTheRecordedPairsInOrder) {
    // The span list recorded pair after pair: on the screen a wider pair on
    // the same rows replaces the one before; off it, spans are clamped and
    // all kept. Filled from the same seed it must give the same dither.
    const auto recorded = [](int xc, int yc, int a, int b) {
        const bool off = xc + a > 319 || xc - a < 0 || yc + b > 199 || yc - b < 0;
        std::vector<luminar::span> v;
        luminar::ellipsestep(static_cast<i16>(a), static_cast<i16>(b), [&](i16 x, i16 y) {
            int xl = xc - x, xr = xc + x, yt = yc - y, yb = yc + y;
            if (!off) {
                if (v.size() > 1 && v[v.size() - 2].y == yt) v.resize(v.size() - 2);
            } else {
                xl = std::max(xl, 0), xr = std::min(xr, 319);
                yt = std::max(yt, 0), yb = std::min(yb, 199);
            }
            v.push_back({static_cast<i16>(yt), static_cast<i16>(xl), static_cast<i16>(xr)});
            v.push_back({static_cast<i16>(yb), static_cast<i16>(xl), static_cast<i16>(xr)});
        });
        return v;
    };
    struct Case {
        int xc, yc, a, b;
    };
    for (const Case c : {Case{160, 100, 50, 30}, Case{10, 100, 30, 20}, Case{300, 190, 60, 45},
                         Case{160, 100, 3, 90}}) {
        for (const fillinfo info : {fillinfo{-1, -1, 0, 0}, fillinfo{-1, -1, 0, 1}}) {
            luminar::reset_drawinfo();
            clear(0);
            fillellipse(static_cast<i16>(c.xc), static_cast<i16>(c.yc), static_cast<i16>(c.a),
                        static_cast<i16>(c.b), 176, 191, 2, info);
            const auto got = snapshot();
            luminar::reset_drawinfo();
            clear(0);
            luminar::setfgd(176);
            luminar::setbkg(191);
            auto v = recorded(c.xc, c.yc, c.a, c.b);
            const i16 count = static_cast<i16>(v.size()), xc = static_cast<i16>(c.xc),
                      yc = static_cast<i16>(c.yc);
            luminar::fillspans(v, count, count, xc, yc, info);
            EXPECT_EQ(got, snapshot()) << c.xc << "," << c.yc << " " << c.a << "x" << c.b;
        }
    }
}

TEST_F(FillEllipse, InvalidStyleBuzzesAndKeepsTheColours) {
    fillellipse(160, 100, 20, 10, 4, 15, 0, fillinfo{});
    EXPECT_TRUE(buzzedonce());
    EXPECT_EQ(countall(0), 64000);
    EXPECT_EQ(luminar::getfgd(), 15);
    EXPECT_EQ(luminar::getbkg(), 0);
}

class RoundRect : public ShapesTest {};

TEST_F(RoundRect, RadiiReducedAndWrittenBack) {
    i16 x0 = 19, y0 = 9, x1 = 0, y1 = 0, a = 50, b = 50;
    roundrect(x0, y0, x1, y1, a, b, 4, 0, 1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 19);
    EXPECT_EQ(y1, 9);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 4);
    // Invalid style: still written back.
    x0 = 400, y0 = -3, x1 = 300, y1 = 20, a = 80, b = 2;
    roundrect(x0, y0, x1, y1, a, b, 4, 0, 0);
    EXPECT_EQ(x0, 300);
    EXPECT_EQ(x1, 319);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(buzzedonce());
}

TEST_F(RoundRect, ZeroRadiiDrawTheRectanglesPixels) {
    for (i16 style : {i16{1}, i16{2}, i16{3}}) {
        clear(0);
        rectangle(30, 40, 90, 70, 4, 15, style);
        const auto want = snapshot();
        clear(0);
        roundrect(30, 40, 90, 70, 0, 0, 4, 15, style);
        EXPECT_EQ(want, snapshot()) << "style " << style;
    }
    // The stepping's one offset (0, 0) plots each corner once more: under
    // exclusive-or the corners, which rectangle leaves as they were, are
    // written three times and end inverted.
    clear(0);
    luminar::setmode(3);
    rectangle(30, 40, 90, 70, 255, 0, 1);
    const auto xored = snapshot();
    clear(0);
    roundrect(30, 40, 90, 70, 0, 0, 255, 0, 1);
    int differ = 0;
    for (int i = 0; i < 64000; ++i)
        differ += xored[i] != platform::screen()[i];
    EXPECT_EQ(differ, 4);
    for (auto [x, y] : {std::pair{30, 40}, {90, 40}, {30, 70}, {90, 70}})
        EXPECT_EQ(px(x, y), 255);
}

TEST_F(RoundRect, CornersAreRounded) {
    roundrect(100, 50, 200, 150, 10, 10, 4, 15, 3);
    EXPECT_EQ(px(100, 50), 0); // the corner itself is cut away
    EXPECT_EQ(px(150, 50), 15);
    EXPECT_EQ(px(100, 100), 15);
    EXPECT_EQ(px(150, 100), 4);
    EXPECT_EQ(px(110, 50), 15); // the arc meets the straight edge
    EXPECT_EQ(px(100, 60), 15);
}

} // namespace shapetest
