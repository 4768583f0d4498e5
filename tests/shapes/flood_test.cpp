// flood and paint, and their search steps: exact regions against a
// reference search, 4-connectivity, the marker colours, Escape, the seed
// stack and span list limits, and the write mode afterwards.
#include "shapes/rowscan.h"
#include "shapes_fixture.h"

#include <array>
#include <cmath>
#include <deque>

namespace shapetest {

using luminar::fillinfo;
using luminar::flood;
using luminar::floodseed;
using luminar::paint;
using luminar::span;

class Flood : public ShapesTest {
  protected:
    // The 4-connected region from (x, y) of pixels that pass inside().
    template <class Inside> static std::vector<bool> region(int x, int y, Inside inside) {
        std::vector<bool> in(64000, false);
        std::deque<std::pair<int, int>> q{{x, y}};
        in[x + 320 * y] = true;
        while (!q.empty()) {
            auto [cx, cy] = q.front();
            q.pop_front();
            const std::pair<int, int> next[] = {
                {cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
            for (auto [nx, ny] : next)
                if (nx >= 0 && nx < 320 && ny >= 0 && ny < 200 && !in[nx + 320 * ny] &&
                    inside(px(nx, ny))) {
                    in[nx + 320 * ny] = true;
                    q.emplace_back(nx, ny);
                }
        }
        return in;
    }
    // Pixels that differ from: colour c inside the region, before[] outside.
    static int mismatches(const std::vector<bool>& in, const std::vector<std::uint8_t>& before,
                          int c) {
        int n = 0;
        for (int i = 0; i < 64000; ++i)
            n += platform::screen()[i] != (in[i] ? c : before[i]);
        return n;
    }
    // A pseudo-random maze of walls of colour wall in the box (x0, y0)-(x1, y1),
    // framed by a wall outline.
    static void maze(int x0, int y0, int x1, int y1, int wall, unsigned seed, int percent) {
        luminar::rectangle(x0, y0, x1, y1, static_cast<i16>(wall), 0, 1);
        for (int y = y0 + 1; y < y1; ++y)
            for (int x = x0 + 1; x < x1; ++x) {
                seed = seed * 1103515245u + 12345u;
                if ((seed >> 16) % 100 < static_cast<unsigned>(percent)) setpx(x, y, wall);
            }
    }
};

TEST_F(Flood, ClosedOutlineFillsExactlyTheInterior) {
    luminar::rectangle(50, 50, 100, 80, 4, 0, 1);
    luminar::setfgd(9);
    flood(75, 65, fillinfo{});
    EXPECT_EQ(countin(51, 51, 99, 79, 9), 49 * 29);
    EXPECT_EQ(countall(9), 49 * 29);
    EXPECT_EQ(countall(4), 2 * 51 + 2 * 29);
    EXPECT_EQ(luminar::getfgd(), 9);
}

TEST_F(Flood, MazesMatchAReferenceSearch) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        clear(0);
        maze(60, 40, 120, 70, 4, seed, 30);
        setpx(90, 60, 0);
        const auto before = snapshot();
        const auto in = region(90, 60, [](int c) { return c == 0; });
        EXPECT_GT(std::count(in.begin(), in.end(), true), 500) << "maze " << seed;
        luminar::setfgd(9);
        flood(90, 60, fillinfo{});
        EXPECT_EQ(mismatches(in, before, 9), 0) << "maze " << seed;

        // paint: the same maze with walls in the background colour, and
        // specks of other colours inside that paint takes in too.
        clear(0);
        maze(60, 40, 120, 70, 4, seed, 30);
        for (int i = 0; i < 64000; i += 37)
            if (platform::screen()[i] == 0) platform::screen()[i] = 200;
        setpx(90, 60, 0);
        const auto before2 = snapshot();
        const auto in2 = region(90, 60, [](int c) { return c != 4; });
        luminar::setfgd(9);
        luminar::setbkg(4);
        paint(90, 60, fillinfo{});
        EXPECT_EQ(mismatches(in2, before2, 9), 0) << "maze " << seed;
    }
}

// The search step written out pixel by pixel with the core's scans and
// gpoint; the word-wise searches must record the same spans in the same
// order, stale seeds (their run already marked) and dropped seeds included,
// since a dithered fill draws once per recorded pixel.
static void modelstep(std::vector<floodseed>& stack, int& sp, std::vector<span>& spans, int& count,
                      bool isflood, int& drops) {
    const int stackcap = static_cast<int>(stack.size()) - 1;
    const int spancap = static_cast<int>(spans.size()) - 1;
    const int mode = luminar::getmode(), bkg = luminar::getbkg();
    luminar::setmode(0);
    const int t = luminar::getfgd(), marker = isflood ? (t + 1) % 256 : bkg;
    const floodseed e = stack[sp--];
    i16 xl = e.x, xr = e.x;
    if (isflood) {
        luminar::lscanfgd(xl, e.y);
        luminar::rscanfgd(xr, e.y);
    } else {
        luminar::lscanbkg(xl, e.y);
        luminar::rscanbkg(xr, e.y);
    }
    luminar::gline(xl, e.y, xr, e.y, static_cast<i16>(marker));
    if (count <= spancap) spans[count++] = span{e.y, xl, xr};
    const auto qualifies = [&](int x, int y) {
        const int c = luminar::gpoint(static_cast<i16>(x), static_cast<i16>(y));
        return isflood ? c == t : c != bkg;
    };
    // One range of a row: a seed at the start of every qualifying run.
    const auto scan = [&](int y, int from, int last, int dy) {
        for (int i = from; i <= last && i <= 319; ++i)
            if (qualifies(i, y)) {
                if (sp < stackcap)
                    stack[++sp] = floodseed{static_cast<i16>(i), static_cast<i16>(y),
                                            static_cast<i16>(dy), xl, xr};
                else
                    ++drops;
                while (i <= last && i <= 319 && qualifies(i, y))
                    ++i;
            }
    };
    if (e.y + e.dy >= 0 && e.y + e.dy <= 199) scan(e.y + e.dy, xl, xr, e.dy);
    if (e.y - e.dy >= 0 && e.y - e.dy <= 199) {
        scan(e.y - e.dy, xl, e.pl - 1, -e.dy);
        scan(e.y - e.dy, e.pr + 1, xr, -e.dy);
    }
    if (isflood) luminar::setmode(static_cast<i16>(mode));
}

TEST_F(Flood, StepsRecordTheSpansOfAPixelByPixelSearch) {
    struct Case {
        bool isflood;
        int percent; // walls in the maze
        int x0, y0, x1, y1;
    };
    const Case cases[] = {{true, 30, 60, 40, 120, 70}, {false, 30, 60, 40, 120, 70},
                          {true, 25, 0, 0, 319, 199},  {false, 25, 0, 0, 319, 199},
                          {true, 45, 0, 0, 319, 199},  {true, 0, 20, 20, 300, 180}};
    int drops = 0, full = 0; // seeds dropped, searches that filled their list
    for (const Case& c : cases) {
        luminar::reset_drawinfo();
        clear(0);
        maze(c.x0, c.y0, c.x1, c.y1, 4, 7u + c.percent, c.percent);
        for (int i = 0; i < 64000; i += 53) // specks paint takes in, flood does not
            if (platform::screen()[i] == 0) platform::screen()[i] = 200;
        const int sx = (c.x0 + c.x1) / 2, sy = (c.y0 + c.y1) / 2;
        setpx(sx, sy, 0);
        luminar::setbkg(4);
        luminar::setmode(5);
        if (c.isflood) luminar::setfgd(0);
        const auto before = snapshot();

        // The library's steps, as flood and paint run them.
        std::vector<floodseed> stack(401);
        std::vector<span> spans(c.isflood ? 1001 : 2001);
        stack[0] = floodseed{static_cast<i16>(sx), static_cast<i16>(sy), -1,
                             static_cast<i16>(sx + 1), static_cast<i16>(sx - 1)};
        i16 sp = 0, count = 0;
        const i16 stackcap = 400, spancap = static_cast<i16>(spans.size() - 1);
        int steps = 0;
        while (sp >= 0) {
            (c.isflood ? luminar::floodstep : luminar::paintstep)(stack, sp, stackcap, spans, count,
                                                                  spancap);
            ++steps;
        }
        const auto got = snapshot();
        const int mode = luminar::getmode();

        // The model from the same start.
        std::copy(before.begin(), before.end(), platform::screen());
        luminar::setmode(5);
        std::vector<floodseed> mstack(401);
        std::vector<span> mspans(spans.size());
        mstack[0] = floodseed{static_cast<i16>(sx), static_cast<i16>(sy), -1,
                              static_cast<i16>(sx + 1), static_cast<i16>(sx - 1)};
        int msp = 0, mcount = 0, msteps = 0;
        while (msp >= 0) {
            modelstep(mstack, msp, mspans, mcount, c.isflood, drops);
            ++msteps;
        }
        EXPECT_EQ(steps, msteps);
        ASSERT_EQ(count, mcount);
        int differ = 0;
        for (int i = 0; i < count; ++i)
            differ += spans[i].y != mspans[i].y || spans[i].xl != mspans[i].xl ||
                      spans[i].xr != mspans[i].xr;
        EXPECT_EQ(differ, 0) << (c.isflood ? "flood " : "paint ") << c.percent;
        EXPECT_EQ(got, snapshot());
        EXPECT_EQ(mode, luminar::getmode());
        EXPECT_EQ(luminar::getbkg(), 4);
        full += steps > count; // more steps than spans recorded
    }
    EXPECT_GT(drops, 0);
    EXPECT_GT(full, 0);
}

TEST_F(Flood, DiagonalGapDoesNotLeak) {
    // A box cut in two by a diagonal line: its pixels touch only at corners.
    luminar::rectangle(50, 50, 150, 150, 4, 0, 1);
    luminar::gline(50, 50, 150, 150, 4);
    luminar::setfgd(9);
    flood(140, 60, fillinfo{});
    EXPECT_EQ(px(140, 60), 9);
    EXPECT_EQ(px(60, 140), 0);
    EXPECT_EQ(countall(9), 99 * 98 / 2); // exactly the upper triangle
    EXPECT_EQ(countall(0), 64000 - 99 * 98 / 2 - 4 * 100 - 99);

    clear(0);
    luminar::rectangle(50, 50, 150, 150, 4, 0, 1);
    luminar::gline(50, 50, 150, 150, 4);
    luminar::setbkg(4);
    luminar::setfgd(15);
    paint(140, 60, fillinfo{});
    EXPECT_EQ(px(60, 140), 0);
    EXPECT_EQ(countall(15), 99 * 98 / 2);
}

TEST_F(Flood, PocketReachedOnlyBehindTheRightEndOfASpan) {
    clear(4);
    for (int x = 10; x <= 20; ++x)
        setpx(x, 100, 0); // the seed's row
    for (int x = 10; x <= 30; ++x)
        setpx(x, 101, 0); // below, wider to the right
    setpx(30, 100, 0);    // one pixel back up, at its right end
    for (int y = 90; y <= 99; ++y)
        for (int x = 25; x <= 35; ++x)
            setpx(x, y, 0); // the pocket
    luminar::setfgd(9);
    flood(10, 100, fillinfo{});
    EXPECT_EQ(countin(25, 90, 35, 99, 9), 11 * 10);
    EXPECT_EQ(countall(0), 0);
}

TEST_F(Flood, EscapeLeavesTheMarkerAndPaintsNoFill) {
    startsession("at 0 key esc\n");
    luminar::setfgd(9);
    flood(160, 100, fillinfo{});
    EXPECT_EQ(countall(9), 0);
    EXPECT_EQ(countin(0, 100, 319, 100, 1), 320); // the first span, in T + 1
    EXPECT_LT(countall(1), 64000);
    EXPECT_EQ(luminar::getfgd(), 9);
}

TEST_F(Flood, ColourTwoFiftyFiveIsMarkedInZero) {
    startsession("at 0 key esc\n");
    clear(255);
    flood(5, 5, fillinfo{});
    EXPECT_EQ(countin(0, 5, 319, 5, 0), 320);
    EXPECT_EQ(countall(0), 320);
}

TEST_F(Flood, OtherKeysAreDiscarded) {
    startsession("at 0 key a\nat 0 key space\nat 0 key left\n");
    luminar::setfgd(9);
    flood(160, 100, fillinfo{});
    EXPECT_EQ(countall(9), 64000);
}

TEST_F(Flood, PaintEscapeLeavesTheBorderColour) {
    startsession("at 0 key esc\n");
    luminar::setbkg(7);
    luminar::setfgd(9);
    paint(160, 100, fillinfo{});
    EXPECT_EQ(countin(0, 100, 319, 100, 7), 320);
    EXPECT_EQ(countall(9), 0);
}

TEST_F(Flood, WriteModeAfterwards) {
    luminar::rectangle(50, 50, 100, 80, 4, 0, 1);
    luminar::setmode(3);
    luminar::setfgd(9);
    flood(75, 65, fillinfo{});
    EXPECT_EQ(luminar::getmode(), 3);
    EXPECT_EQ(countall(9), 49 * 29); // filled in mode 0, not exclusive-or
    luminar::setbkg(4);
    luminar::setfgd(10);
    paint(75, 65, fillinfo{});
    EXPECT_EQ(luminar::getmode(), 0);
    EXPECT_EQ(countall(10), 49 * 29);
    EXPECT_EQ(luminar::getbkg(), 4);
}

TEST_F(Flood, RadialGradientCentredOnTheSeed) {
    luminar::rectangle(50, 50, 150, 100, 4, 0, 1);
    luminar::setfgd(32);
    luminar::setbkg(47);
    flood(60, 60, fillinfo{0, -1, 0, 1});
    // Region 51..149 x 51..99; rx = 149 - 60 = 89, ry = 99 - 60 = 39,
    // R = 97, step = (97 * 32 + 32) div 16 = 196.
    int wrong = 0;
    for (int y = 51; y <= 99; ++y)
        for (int x = 51; x <= 149; ++x) {
            const int d = static_cast<int>(
                std::floor(std::sqrt(double((x - 60) * (x - 60) + (y - 60) * (y - 60)))));
            wrong += px(x, y) != 32 + std::min(15, d * 32 / 196);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(px(60, 60), 32);
}

TEST_F(Flood, SpanListLimitsLeaveTheRestInTheMarker) {
    // A comb: row 0 open, teeth at even columns down to row 199. Each tooth
    // row is a span of its own: far more than the lists hold.
    clear(4);
    for (int x = 0; x < 320; ++x)
        setpx(x, 0, 0);
    for (int x = 0; x < 320; x += 2)
        for (int y = 1; y < 200; ++y)
            setpx(x, y, 0);
    const int area = 320 + 160 * 199;
    luminar::setfgd(9);
    flood(0, 0, fillinfo{});
    EXPECT_EQ(countall(9), 320 + 1000);  // spans 0..1000 recorded
    EXPECT_EQ(countall(1), area - 1320); // the rest stays in T + 1
    EXPECT_EQ(countall(4), 64000 - area);

    // paint records 2001 spans; the rest keeps the border colour.
    clear(0);
    for (int x = 0; x < 320; ++x)
        setpx(x, 0, 5);
    for (int x = 0; x < 320; x += 2)
        for (int y = 1; y < 200; ++y)
            setpx(x, y, 5);
    luminar::setbkg(0);
    luminar::setfgd(9);
    paint(0, 0, fillinfo{});
    EXPECT_EQ(countall(9), 320 + 2000);
    EXPECT_EQ(countall(5), 0);
}

TEST_F(Flood, StepsRespectTheirCapacities) {
    // Row 100 open with 100 separate openings above it and below it.
    clear(4);
    for (int x = 0; x < 320; ++x)
        setpx(x, 100, 0);
    for (int x = 0; x < 200; x += 2) {
        setpx(x, 99, 0);
        setpx(x, 101, 0);
    }
    luminar::setfgd(0);
    std::vector<floodseed> stack(3, floodseed{});
    std::vector<span> spans(2, span{});
    stack[0] = floodseed{50, 100, -1, 51, 49};
    i16 sp = 0, count = 0;
    const i16 stackcap = 2, spancap = 0;
    luminar::floodstep(stack, sp, stackcap, spans, count, spancap);
    EXPECT_EQ(sp, 2); // three seeds kept, the other 197 dropped
    EXPECT_EQ(count, 1);
    EXPECT_EQ(spans[0].y, 100);
    EXPECT_EQ(spans[0].xl, 0);
    EXPECT_EQ(spans[0].xr, 319);
    EXPECT_EQ(countin(0, 100, 319, 100, 1), 320);
    luminar::floodstep(stack, sp, stackcap, spans, count, spancap);
    EXPECT_EQ(count, 1); // beyond spancap: marked, not recorded
    EXPECT_EQ(sp, 1);

    // Seeds and arrays out of range do nothing harmful.
    std::vector<floodseed> bad{floodseed{-500, 900, 7, -32768, 32767},
                               floodseed{32767, -1, 1, 400, -400}};
    i16 bsp = 1, bcount = 0;
    const i16 big = 30000;
    std::vector<span> none;
    luminar::floodstep(bad, bsp, big, none, bcount, big);
    luminar::paintstep(bad, bsp, big, none, bcount, big);
    i16 over = 5;
    luminar::floodstep(bad, over, big, spans, bcount, big);
    EXPECT_EQ(over, 5);
    EXPECT_EQ(bcount, 0);
}

TEST_F(Flood, SeedOffTheScreenIsMovedOntoIt) {
    luminar::rectangle(0, 0, 30, 30, 4, 0, 1);
    luminar::setfgd(9);
    flood(-100, 500, fillinfo{}); // lands on (0, 199)
    EXPECT_EQ(px(0, 199), 9);
    EXPECT_EQ(px(10, 10), 0);
    EXPECT_EQ(countall(9), 64000 - 31 * 31);
}

TEST(RowScan, AgreesWithAPlainSearchOnEveryRange) {
    // Rows of two colours in runs of random length; every range, both
    // directions, both senses.
    std::uint32_t seed = 7;
    const auto rnd = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % n);
    };
    std::array<std::uint8_t, 320> row{};
    for (int t = 0; t < 6; ++t) {
        for (int i = 0; i < 320;) {
            const int len = 1 + rnd(t < 3 ? 40 : 4);
            const std::uint8_t c = static_cast<std::uint8_t>(rnd(2) ? 9 : 200);
            for (int k = 0; k < len && i < 320; ++k)
                row[i++] = c;
        }
        for (int lo = 0; lo < 320; lo += 1 + rnd(5))
            for (int hi = lo - 1; hi < 320; hi += 1 + rnd(9))
                for (bool want : {true, false}) {
                    int first = hi + 1, last = lo - 1;
                    for (int k = lo; k <= hi; ++k)
                        if ((row[k] == 9) == want) {
                            if (first > hi) first = k;
                            last = k;
                        }
                    ASSERT_EQ(luminar::rowscan::findfirst(row.data(), lo, hi, 9, want), first)
                        << lo << ".." << hi;
                    ASSERT_EQ(luminar::rowscan::findlast(row.data(), lo, hi, 9, want), last)
                        << lo << ".." << hi;
                }
    }
}

} // namespace shapetest
