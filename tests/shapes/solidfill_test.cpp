// Solid fills that skip the line-by-line route: fillrect's rows against
// gline row by row in every write mode, and solid ellipses against the same
// ellipse drawn through the span list and the fill engine.
#include "shapes_fixture.h"

#include "shapes/ellipsestep.h"

#include <random>

namespace shapetest {
namespace {

using luminar::fillinfo;

class SolidFillTest : public ShapesTest {};

TEST_F(SolidFillTest, FillrectRowsEqualGlineRowByRowInEveryMode) {
    std::mt19937 gen(15);
    auto coord = [&](int limit) { return static_cast<int>(gen() % (limit + 60)) - 30; };
    for (int m = 0; m < 32; ++m) {
        for (int i = 0; i < 12; ++i) {
            // Whole-width boxes, boxes of one row, and boxes anywhere.
            int x0 = coord(320), y0 = coord(200), x1 = coord(320), y1 = coord(200);
            if (i % 4 == 0) x0 = -5, x1 = 400;
            if (i % 4 == 1) y1 = y0;
            const int fc = static_cast<int>(gen() % 300), bc = static_cast<int>(gen() % 256);
            const int style = i % 3 == 2 ? 7 : 2; // filled, or filled and outlined, colours swapped
            const std::uint8_t f = static_cast<std::uint8_t>(gen()), b = static_cast<std::uint8_t>(gen());
            for (int k = 0; k < platform::kScreenBytes; ++k)
                platform::screen()[k] = static_cast<std::uint8_t>(gen() % 3 ? gen() : f);
            luminar::setfgd(f);
            luminar::setbkg(b);
            luminar::setmode(static_cast<i16>(m));
            const auto before = snapshot();

            luminar::fillrect(x0, y0, x1, y1, fc, bc, style, fillinfo{});
            const auto fast = snapshot();
            const auto mode_after = luminar::getmode();

            std::copy(before.begin(), before.end(), platform::screen());
            i16 a = static_cast<i16>(std::min(x0, x1)), c = static_cast<i16>(std::max(x0, x1));
            i16 t = static_cast<i16>(std::min(y0, y1)), u = static_cast<i16>(std::max(y0, y1));
            a = std::clamp<i16>(a, 0, 319), c = std::clamp<i16>(c, 0, 319);
            t = std::clamp<i16>(t, 0, 199), u = std::clamp<i16>(u, 0, 199);
            const i16 first = static_cast<i16>(style & 4 ? bc : fc);
            const i16 second = static_cast<i16>(style & 4 ? fc : bc);
            for (i16 y = t; y <= u; ++y)
                luminar::gline(a, y, c, y, first);
            if (style & 1) {
                luminar::gline(a, t, c, t, second);
                luminar::gline(c, t, c, u, second);
                luminar::gline(a, u, c, u, second);
                luminar::gline(a, t, a, u, second);
            }
            ASSERT_EQ(fast, snapshot()) << "mode " << m << " box " << x0 << "," << y0 << " "
                                        << x1 << "," << y1 << " style " << style;
            EXPECT_EQ(mode_after, m);
        }
    }
}

// Mono pattern 5 is all set bits, so a pattern fill of it paints the
// foreground colour everywhere, through the span list and the engine.
TEST_F(SolidFillTest, SolidEllipsesEqualTheSameEllipseThroughTheEngine) {
    struct Case {
        int xc, yc, a, b;
    };
    const Case cases[] = {
        {160, 100, 0, 0},    {160, 100, 10, 6},   {160, 100, 159, 99}, {160, 100, 99, 159},
        {40, 30, 40, 30},    {100, 50, 1, 40},    {200, 120, 60, 1},   {160, 100, -20, 12},
        {160, 100, 20, -12}, {319, 199, 5, 5},    {0, 0, 0, 0},        {160, 100, 160, 50},
        {10, 100, 30, 20},   {160, 195, 30, 20},  {300, 20, 40, 40},   {160, 100, 2000, 3},
    };
    for (const Case& c : cases) {
        for (const int style : {2, 3, 6}) {
            clear(7);
            luminar::setmode(3);
            luminar::setfgd(11);
            luminar::setbkg(12);
            luminar::fillellipse(c.xc, c.yc, c.a, c.b, 40, 50, style, fillinfo{});
            const auto solid = snapshot();
            const auto after = std::tuple(luminar::getmode(), luminar::getfgd(), luminar::getbkg());

            clear(7);
            luminar::loadpat(5, std::vector<std::uint8_t>(8, 0xFF));
            luminar::setmode(3);
            luminar::setfgd(11);
            luminar::setbkg(12);
            luminar::fillellipse(c.xc, c.yc, c.a, c.b, 40, 50, style, fillinfo{0, 1, 0, 0});
            EXPECT_EQ(solid, snapshot()) << c.xc << "," << c.yc << " radii " << c.a << "," << c.b
                                         << " style " << style;
            EXPECT_EQ(after, std::tuple(luminar::getmode(), luminar::getfgd(), luminar::getbkg()));
        }
    }
}

} // namespace
} // namespace shapetest

namespace shapetest {
namespace {

// The rows of a filled ellipse, taken from the full stepping as the widest
// offset of every row, for radii of every proportion (and negative ones).
TEST(EllipseRows, WidestOffsetOfEveryRowAsTheFullSteppingGivesIt) {
    std::vector<std::pair<int, int>> radii;
    for (int a = -3; a <= 40; ++a)
        for (int b = -2; b <= 40; ++b)
            radii.emplace_back(a, b);
    for (const auto& ab : {std::pair{159, 99}, {99, 159}, {1000, 3}, {3, 1000}, {32767, 99},
                          {300, 299}, {5000, 4000}})
        radii.push_back(ab);
    for (const auto& [a, b] : radii) {
        std::vector<std::pair<int, int>> full; // (y, widest x) in order of rows
        luminar::ellipsestep(static_cast<i16>(a), static_cast<i16>(b), [&](i16 x, i16 y) {
            if (!full.empty() && full.back().first == y)
                full.back().second = std::max<int>(full.back().second, x);
            else
                full.emplace_back(y, x);
        });
        std::vector<std::pair<int, int>> rows;
        luminar::ellipserows(static_cast<i16>(a), static_cast<i16>(b),
                             [&](i16 x, i16 y) { rows.emplace_back(y, x); });
        ASSERT_EQ(rows, full) << "radii " << a << ", " << b;
    }
}

} // namespace
} // namespace shapetest
