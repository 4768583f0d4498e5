// Pixels, lines and scans.
#include "core_fixture.h"

#include <algorithm>
#include <set>
#include <vector>

namespace coretest {
namespace {

using namespace luminar;
using Pixels = std::vector<std::pair<int, int>>;

using LinesTest = CoreTest;

// The pixels (sorted by row, then column) that a call changes on a screen of 0s.
template <class F> Pixels drawn(F f) {
    // The screen is zeroed first, so every non-zero byte after f ran is a pixel f drew. A call
    // that draws colour 0 would show up as no pixels.
    std::memset(platform::screen(), 0, platform::kScreenBytes);
    f();
    Pixels out;
    // Scanning by offset yields row-major order, which is the same order sorted() puts the
    // expected lists in.
    for (int i = 0; i < platform::kScreenBytes; ++i)
        if (platform::screen()[i] != 0) out.emplace_back(i % 320, i / 320);
    return out;
}

Pixels sorted(Pixels p) {
    // Sorts by row first, then by column. For example, {5,0},{4,1} stays as it is and {0,3},{2,2}
    // becomes {2,2},{0,3}.
    std::sort(p.begin(), p.end(), [](auto a, auto b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    return p;
}

struct LineCase {
    i16 x1, y1, x2, y2;
    Pixels expected;
};

// The expected lists are sorted before comparing, so each case checks which pixels are set, not
// the order they were drawn in. Reversed end points must give the same pixels.
TEST_F(LinesTest, LineSequences) {
    const LineCase cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}}, // drawn from the left end
        {5, 5, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {0, 5, 5, 0, {{5, 0}, {4, 1}, {3, 2}, {2, 3}, {1, 4}, {0, 5}}},
        {0, 3, 3, 2, {{2, 2}, {3, 2}, {0, 3}, {1, 3}}}, // rising to the right
        {7, 9, 7, 6, {{7, 6}, {7, 7}, {7, 8}, {7, 9}}}, // vertical, from the upper end
        {4, 4, 4, 4, {{4, 4}}},
        {2, 8, 5, 8, {{2, 8}, {3, 8}, {4, 8}, {5, 8}}},
        {-3, -3, -1, -9, {{0, 0}}}, // both ends fit onto (0, 0)
    };
    for (const LineCase& c : cases) {
        const Pixels got = drawn([&] { gline(c.x1, c.y1, c.x2, c.y2, 9); });
        EXPECT_EQ(got, sorted(c.expected)) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(LinesTest, EndPointsAreFittedNotCut) {
    // Both ends are clamped to columns 0 and 319, so the row has exactly 320 pixels.
    const Pixels row = drawn([] { gline(-10, 50, 400, 50, 9); });
    ASSERT_EQ(row.size(), 320u);
    EXPECT_EQ(row.front(), std::make_pair(0, 50));
    EXPECT_EQ(row.back(), std::make_pair(319, 50));

    // (-50,0) is clamped to (0,0) before drawing, so the result is the line from (0,0) and not the
    // part of the longer line that lies inside the window.
    const Pixels slanted = drawn([] { gline(-50, 0, 50, 100, 9); });
    EXPECT_EQ(slanted, drawn([] { gline(0, 0, 50, 100, 9); }));

    const Pixels column = drawn([] { gline(5, -100, 5, 999, 9); });
    EXPECT_EQ(column.size(), 200u);
}

TEST_F(LinesTest, LinesEndOnTheirEndPoints) {
    std::mt19937 gen(11);
    for (int i = 0; i < 500; ++i) {
        const i16 x1 = static_cast<i16>(gen() % 320), y1 = static_cast<i16>(gen() % 200),
                  x2 = static_cast<i16>(gen() % 320), y2 = static_cast<i16>(gen() % 200);
        const Pixels p = drawn([&] { gline(x1, y1, x2, y2, 1); });
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        // There is one pixel for each step along the longer axis. For example, (0,0) to (3,1)
        // gives 4 pixels.
        ASSERT_EQ(p.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
        EXPECT_TRUE(std::count(p.begin(), p.end(), std::make_pair<int, int>(x1, y1)));
        EXPECT_TRUE(std::count(p.begin(), p.end(), std::make_pair<int, int>(x2, y2)));
    }
}

TEST_F(LinesTest, XorLineDrawnTwiceLeavesNoTrace) {
    std::mt19937 gen(3);
    randomize(gen);
    const auto before = snapshot();
    // Mode 3 is xor, so each line drawn twice cancels out, and so do the pixels where the lines
    // cross.
    setmode(3);
    for (int pass = 0; pass < 2; ++pass) {
        gline(10, 100, 309, 100, 255); // the crosshair's horizontal bar
        gline(160, 5, 160, 195, 255);
        gline(0, 0, 319, 199, 255);
    }
    EXPECT_TRUE(changed(before).empty());
}

TEST_F(LinesTest, PixelsAreFitted) {
    EXPECT_EQ(drawn([] { gpset(-1, -1, 9); }), (Pixels{{0, 0}}));
    EXPECT_EQ(drawn([] { gpset(320, 200, 9); }), (Pixels{{319, 199}}));
    scr()[319 + 320 * 199] = 42;
    // gpoint also clamps its coordinates, so (500,500) reads pixel (319,199).
    EXPECT_EQ(gpoint(500, 500), 42);
    scr()[0] = 43;
    EXPECT_EQ(gpoint(-32768, -1), 43);
}

TEST_F(LinesTest, Mode5WithBackgroundColourChangesNothing) {
    clear(3);
    setbkg(7);
    setmode(5);
    // With background colour 7 in mode 5, colour 7 is transparent, so both the pixel and the line
    // leave the 3s as they are. Colour 8 is still drawn.
    gpset(10, 10, 7);
    gline(0, 0, 100, 30, 7);
    EXPECT_EQ(px(10, 10), 3);
    EXPECT_EQ(px(0, 0), 3);
    gpset(10, 10, 8);
    EXPECT_EQ(px(10, 10), 8);
}

// Scans: a row y = 5 prepared from a string ('.' background 0, 'f'
// foreground 15, 'x' colour 9) starting at column `from`.
struct ScanCase {
    const char* name;
    void (*scan)(i16&, i16);
    int from;
    const char* row;
    i16 x, y, expected;
};

TEST_F(LinesTest, Scans) {
    const ScanCase cases[] = {
        {"lscanbkg run", lscanbkg, 89, ".xxxxxxxxxxx", 100, 5, 90},
        {"lscanbkg background neighbour", lscanbkg, 89, ".xxxxxxxxx.x", 100, 5, 100},
        {"lscanbkg to the edge", lscanbkg, 0, "xxxx", 3, 5, 0},
        {"lscanbkg at the left edge", lscanbkg, 0, "xxxx", 0, 5, 0},
        {"rscanbkg run", rscanbkg, 100, "xxxxx.", 100, 5, 104},
        {"rscanbkg to the edge", rscanbkg, 316, "xxxx", 316, 5, 319},
        {"lscanfgd run", lscanfgd, 40, "xfff", 43, 5, 41},
        {"lscanfgd stops on non-foreground", lscanfgd, 40, "ffxf", 43, 5, 43},
        {"rscanfgd run", rscanfgd, 40, "fffx", 40, 5, 42},
        {"rscanfgd at clip right", rscanfgd, 300, "ffffffffffffffffffff", 319, 5, 319},
        {"scan above the window", rscanbkg, 0, "xxxx", 1, -1, 1},
        {"scan below the window", lscanbkg, 0, "xxxx", 3, 200, 3},
        {"negative x", rscanbkg, 0, "xxxx", -1, 5, -1},
        {"x past the right edge", lscanbkg, 300, "xxxx", 320, 5, 320},
    };
    for (const ScanCase& c : cases) {
        clear(0);
        // The string is written into row 5 from column `from`. Foreground 15 and background 0 are
        // the start values.
        for (int i = 0; c.row[i]; ++i)
            scr()[c.from + i + 320 * 5] = c.row[i] == '.' ? 0 : c.row[i] == 'f' ? 15 : 9;
        i16 x = c.x;
        // The scan moves x in place. For example, lscanbkg from 100 over 'x's stops at 90, next to
        // the 0 at 89. Rows outside the window leave x unchanged.
        c.scan(x, c.y);
        EXPECT_EQ(x, c.expected) << c.name;
    }
}

} // namespace
} // namespace coretest
