// The line walk, brushline, polygon entry, polyfill and polypoints.
#include "harness.h"

#include "shapes/brushline.h"
#include "shapes/polytools.h"
#include "shapes/shapes.h"

#include <set>
#include <utility>

namespace interactive {
namespace {

using luminar::vertexrow;
using pixelset = std::set<std::pair<int, int>>;

using PolygonTest = ToolTest;

// Pixels of the screen whose colour is not c.
pixelset notcolour(int c) {
    pixelset out;
    // Scans the whole 320 x 200 screen; the std::set keeps the result ordered and free of
    // duplicates, so it compares equal to an expected set whatever order the pixels were plotted
    // in.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (platform::screen()[x + 320 * y] != c) out.insert({x, y});
    return out;
}

// Collects the points linewalk visits in visiting order, so tests can check both the exact
// sequence and which end it starts from.
std::vector<std::pair<int, int>> walk(int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> pts;
    luminar::linewalk(x0, y0, x1, y1, [&](int x, int y) { pts.push_back({x, y}); });
    return pts;
}

// A walk has max(|dx|, |dy|) + 1 points: (0, 0) to (3, 1) has dx 3 and so 4 points, and swapping
// the ends gives the same points in reverse order.
TEST(LineWalk, VisitsMajorPlusOnePointsFromTheStart) {
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(walk(0, 0, 3, 1), (P{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(walk(3, 1, 0, 0), (P{{3, 1}, {2, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(walk(5, 5, 5, 5), (P{{5, 5}}));
    EXPECT_EQ(walk(0, 0, 2, 2), (P{{0, 0}, {1, 1}, {2, 2}})); // dy >= dx: y is major
    EXPECT_EQ(walk(0, 0, 1, 3), (P{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
    // From -32768 to 32767 is 65535 steps, so 65536 points are expected.
    EXPECT_EQ(walk(-32768, 0, 32767, 0).size(), 65536u); // no 16-bit overflow
}

// Brush 0 plots exactly the points of walk(0, 0, 3, 1), and every stamp uses the colour given to
// setbkg, 9 here, not the foreground.
TEST_F(PolygonTest, BrushlineStampsEachBrushInTheBackgroundColour) {
    start("");
    luminar::setbkg(9);
    const luminar::blockref none{};

    luminar::brushline(0, 0, 3, 1, none, 0);
    EXPECT_EQ(notcolour(0), (pixelset{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(px(2, 1), 9);

    clear(0);
    luminar::brushline(10, 10, 10, 10, none, 1);
    EXPECT_EQ(notcolour(0).size(), 9u); // the 3 x 3 square
    EXPECT_EQ(px(9, 9), 9);
    EXPECT_EQ(px(11, 11), 9);

    clear(0);
    // Brush 2 along row 50 from x 20 to 29 widens the band by 2 pixels on each side in rows 49 to
    // 51 and by 1 in rows 48 and 52.
    luminar::brushline(20, 50, 29, 50, none, 2);
    pixelset band;
    for (int y = 48; y <= 52; ++y) {
        const int grow = (y == 48 || y == 52) ? 1 : 2; // 5 x 5 discs without corners
        for (int x = 20 - grow; x <= 29 + grow; ++x)
            band.insert({x, y});
    }
    EXPECT_EQ(notcolour(0), band);

    clear(0);
    const std::vector<i16> block = {16, 2, 0x0605, 0x0807}; // 2 x 2: 5 6 / 7 8
    // The two stamps at x 100 and 101 overlap, and the later one wins: column 101 gets the second
    // stamp's top-left 5 instead of the first stamp's 6, and column 102 gets the second stamp's 6
    // and 8.
    luminar::brushline(100, 100, 101, 100, block, 3);
    EXPECT_EQ(px(100, 100), 5);
    EXPECT_EQ(px(101, 100), 5); // the second stamp's corner
    EXPECT_EQ(px(102, 100), 6);
    EXPECT_EQ(px(102, 101), 8);

    clear(0);
    luminar::brushline(0, 0, 3, 1, none, 7); // unknown brushes act as single pixels
    EXPECT_EQ(notcolour(0).size(), 4u);
}

// The triangle (10, 10), (100, 10) and, with the right button, (55, 80).
const char* kTriangle = "at 1 mouse 10 10 1\n"
                        "at 2 mouse 10 10 0\n"
                        "at 3 mouse 100 10 1\n"
                        "at 4 mouse 100 10 0\n"
                        "at 5 mouse 55 80 2\n"
                        "at 6 mouse 55 80 0\n";

// Row 0 is a header {1, capacity}, followed by capacity zeroed rows. After an entry, v[0][0] is
// one past the last row written (5 when rows 1 to 4 are filled), and -1 marks a cancelled entry.
std::vector<vertexrow> emptylist(i16 capacity) {
    std::vector<vertexrow> v(static_cast<std::size_t>(capacity) + 1, vertexrow{0, 0});
    v[0] = {1, capacity};
    return v;
}

TEST_F(PolygonTest, PolyclickEntersTheTriangleAndLeavesNoTrace) {
    const std::string shot = shotfile("outline");
    // The shot at 4.5 comes between the second release and the right click, so only the first
    // edge, (10, 10) to (100, 10), is showing.
    start(std::string(kTriangle) + "at 4.5 shot " + shot + "\n");
    pattern();
    const screenbytes before = snapshot();
    luminar::setmode(6);
    auto v = emptylist(20);
    luminar::polyclick(v);
    // The three clicked vertices fill rows 1 to 3, and row 4 repeats the first vertex to close the
    // polygon.
    EXPECT_EQ(v[0][0], 5);
    EXPECT_EQ(v[1], (vertexrow{10, 10}));
    EXPECT_EQ(v[2], (vertexrow{100, 10}));
    EXPECT_EQ(v[3], (vertexrow{55, 80}));
    EXPECT_EQ(v[4], (vertexrow{10, 10}));
    EXPECT_EQ(luminar::getmode(), 6);
    // Mode 6 is still set and the pattern matches exactly, so nothing drawn during entry remains.
    EXPECT_EQ(differing(before, snapshot()), 0);
    // While it was entered, the first edge showed in exclusive-or 255.
    const screenbytes mid = readshot(shot);
    EXPECT_EQ(at(mid, 50, 10), at(before, 50, 10) ^ 255);
}

// Esc after two vertices cancels the entry; the click at (60, 60) comes after polyclick has
// already returned.
TEST_F(PolygonTest, EscapeCancelsTheEntry) {
    start("at 1 mouse 10 10 1\nat 2 mouse 10 10 0\n"
          "at 3 mouse 100 10 1\nat 4 mouse 100 10 0\n"
          "at 4.5 key esc\n"
          "at 5 mouse 60 60 1\nat 6 mouse 60 60 0\n");
    pattern();
    const screenbytes before = snapshot();
    auto v = emptylist(20);
    luminar::polyclick(v);
    EXPECT_EQ(v[0][0], -1);
    EXPECT_EQ(differing(before, snapshot()), 0);
}

// A capacity of 4 gives rows 1 to 4. Three clicks fill rows 1 to 3 and row 4 takes the closing
// copy of (10, 10), so entry ends without a right click.
TEST_F(PolygonTest, AFullListEndsTheEntryAndStillClosesThePolygon) {
    start("at 1 mouse 10 10 1\nat 2 mouse 10 10 0\n"
          "at 3 mouse 100 10 1\nat 4 mouse 100 10 0\n"
          "at 5 mouse 60 60 1\nat 6 mouse 60 60 0\n");
    pattern();
    const screenbytes before = snapshot();
    auto v = emptylist(4);
    luminar::polyclick(v);
    EXPECT_EQ(v[0][0], 5);
    EXPECT_EQ(v[3], (vertexrow{60, 60}));
    EXPECT_EQ(v[4], (vertexrow{10, 10}));
    EXPECT_EQ(differing(before, snapshot()), 0);

    // A list whose header claims more rows than the array has is cut to it.
    start("at 1 mouse 10 10 1\nat 2 mouse 10 10 0\n"
          "at 3 mouse 100 10 1\nat 4 mouse 100 10 0\n");
    // Four rows leave rows 1 to 3. Two clicks fill rows 1 and 2 and row 3 closes the polygon, so
    // the header becomes 4 even though it claimed 8000.
    std::vector<vertexrow> small(4, vertexrow{0, 0});
    small[0] = {1, 8000};
    luminar::polyclick(small);
    EXPECT_EQ(small[0][0], 4);
    EXPECT_EQ(small[3], (vertexrow{10, 10}));
}

// The left button stays down from (10, 10) through the moves to (50, 10) and (50, 50). The release
// at the same place adds no row, so three positions plus the closing copy give a header of 5.
TEST_F(PolygonTest, PolydragRecordsEveryNewMousePosition) {
    const std::string shot = shotfile("drag");
    start("at 1 mouse 10 10 1\n"
          "at 2 mouse 50 10 1\n"
          "at 3 mouse 50 50 1\n"
          "at 3.5 shot " +
          shot +
          "\n"
          "at 4 mouse 50 50 0\n");
    pattern();
    const screenbytes before = snapshot();
    auto v = emptylist(100);
    luminar::polydrag(v);
    EXPECT_EQ(v[0][0], 5);
    EXPECT_EQ(v[1], (vertexrow{10, 10}));
    EXPECT_EQ(v[2], (vertexrow{50, 10}));
    EXPECT_EQ(v[3], (vertexrow{50, 50}));
    EXPECT_EQ(v[4], (vertexrow{10, 10}));
    EXPECT_EQ(differing(before, snapshot()), 0);
    const screenbytes mid = readshot(shot);
    // (30, 10) lies on the first dragged segment and (50, 30) on the second.
    EXPECT_EQ(at(mid, 30, 10), at(before, 30, 10) ^ 255);
    EXPECT_EQ(at(mid, 50, 30), at(before, 50, 30) ^ 255);
}

// A press and release with no movement records the press point in row 1 and its closing copy in
// row 2.
TEST_F(PolygonTest, PolydragWithAStillMouseRecordsOneVertex) {
    start("at 1 mouse 10 10 1\nat 2 mouse 10 10 0\n");
    pattern();
    const screenbytes before = snapshot();
    auto v = emptylist(100);
    luminar::polydrag(v);
    EXPECT_EQ(v[0][0], 3);
    EXPECT_EQ(v[1], (vertexrow{10, 10}));
    EXPECT_EQ(v[2], (vertexrow{10, 10}));
    EXPECT_EQ(differing(before, snapshot()), 0);
}

// Only a left press starts a drag. A key, the right button, or both buttons cancel it with -1 and
// leave row 1 unwritten.
TEST_F(PolygonTest, PolydragStartedByAKeyOrAnotherButtonIsCancelled) {
    for (const char* script : {"at 1 key a\n", "at 1 mouse 10 10 2\n", "at 1 mouse 10 10 3\n"}) {
        start(script);
        auto v = emptylist(100);
        luminar::polydrag(v);
        EXPECT_EQ(v[0][0], -1) << script;
        EXPECT_EQ(v[1], (vertexrow{0, 0})) << script;
    }
}

// The fill uses the foreground colour 40 and the outline uses the background colour 3. No third
// colour may appear in any row.
TEST_F(PolygonTest, PolyfillFillsTheTriangleAboveItsBottomRow) {
    start(kTriangle);
    luminar::setfgd(40);
    luminar::setbkg(3);
    luminar::polyfill(luminar::fillinfo{}, {}, 0);
    for (int y = 0; y < 200; ++y) {
        int fill = 0, outline = 0, other = 0;
        for (int x = 0; x < 320; ++x) {
            const int c = px(x, y);
            fill += c == 40;
            outline += c == 3;
            other += c != 0 && c != 40 && c != 3;
        }
        EXPECT_EQ(other, 0);
        if (y >= 11 && y <= 79) { EXPECT_GT(fill, 0) << "row " << y; }
        if (y > 79 || y < 10) { EXPECT_EQ(fill, 0) << "row " << y; }
        // The bottom vertex (55, 80) is the only pixel of row 80, and it belongs to the outline.
        if (y == 80) { EXPECT_EQ(outline, 1); }
    }
    // Row 10 is filled too, then covered by the outline of the top edge.
    for (int x = 10; x <= 100; ++x)
        EXPECT_EQ(px(x, 10), 3);
    EXPECT_EQ(px(55, 80), 3);
    EXPECT_EQ(px(55, 40), 40);
    // On row 40 the left edge from (10, 10) to (55, 80) lies at x = 10 + 45 * 30 / 70, about 29,
    // so (20, 40) is outside the triangle.
    EXPECT_EQ(px(20, 40), 0);
}

TEST_F(PolygonTest, PolyfillCentresARadialGradientOnTheScreenCorner) {
    start(kTriangle);
    luminar::setfgd(32);
    luminar::setbkg(47);
    // Foreground 32 and background 47 bound the gradient, so every filled colour should lie in
    // 32..47.
    luminar::fillinfo radial{};
    radial.filltype = -1;
    radial.direction = 1;
    luminar::polyfill(radial, {}, 0);
    // Colours grow with the distance from (0, 0): along row 20 to the right,
    // and down the middle column.
    for (int x = 25; x < 90; ++x)
        EXPECT_LE(px(x, 20), px(x + 1, 20)) << x;
    for (int y = 15; y < 70; ++y)
        EXPECT_LE(px(55, y), px(55, y + 1)) << y;
    // (25, 15) is nearer the corner (0, 0) than (55, 70), so its colour must be lower.
    EXPECT_LT(px(25, 15), px(55, 70));
    EXPECT_GE(px(25, 15), 32);
    EXPECT_LE(px(55, 70), 47);
}

TEST_F(PolygonTest, PolyfillOfACancelledEntryDrawsNothing) {
    // Two key presses instead of clicks cancel the entry, so neither tool draws anything or rings
    // the bell.
    start("at 1 key x\nat 2 key y\n");
    luminar::polyfill(luminar::fillinfo{}, {}, 1);
    luminar::polypoints(luminar::fillinfo{}, {}, 1);
    EXPECT_EQ(notcolour(0).size(), 0u);
    EXPECT_EQ(traced("beep"), 0);
}

TEST_F(PolygonTest, PolypointsPlotsTheEdgePointsInTheForegroundColour) {
    start(kTriangle);
    luminar::setfgd(12);
    luminar::polypoints(luminar::fillinfo{}, {}, 0);
    // The expected set is the walk of each of the three edges; (55, 80) is the shared end of the
    // second and third edges.
    pixelset expected;
    const int vx[] = {10, 100, 55, 10}, vy[] = {10, 10, 80, 10};
    for (int i = 0; i < 3; ++i)
        for (auto p : walk(vx[i], vy[i], vx[i + 1], vy[i + 1]))
            expected.insert(p);
    EXPECT_EQ(notcolour(0), expected);
    EXPECT_EQ(px(55, 80), 12);
}

TEST_F(PolygonTest, PolypointsWithTooManyEdgePointsRingsTheBellAndDrawsNothing) {
    // 26 edges across the whole screen and back: far more than 8001 points.
    std::string script = "at 1 mouse 0 0 1\n";
    // Each corner-to-corner edge has 320 points, since x is the major axis, so 26 edges give at
    // least 8320.
    for (int i = 0; i < 26; ++i)
        script += "at " + std::to_string(2 + i) + (i % 2 ? " mouse 0 0 1\n" : " mouse 319 199 1\n");
    script += "at 40 mouse 0 0 0\n";
    start(script);
    luminar::polypoints(luminar::fillinfo{}, {}, 1);
    EXPECT_EQ(traced("beep"), 1);
    EXPECT_EQ(notcolour(0).size(), 0u);
}

} // namespace
} // namespace interactive
