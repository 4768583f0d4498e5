// Rounded rectangles take the fill setting: the library's rounded shape,
// filled by the fill engine.
#include <set>

#include "harness.h"
#include "studio/roundfill.h"

using namespace studiotest;

namespace {

// The pixels roundrect's filled form covers for the box, on a black screen.
bytes round_mask(int x0, int y0, int x1, int y1) {
    platform::set_graphics_mode();
    luminar::setmode(0);
    luminar::roundrect(x0, y0, x1, y1, 8, 8, 1, 1, 2);
    bytes m(platform::screen(), platform::screen() + 64000);
    platform::set_graphics_mode();
    return m;
}

} // namespace

TEST_F(StudioTest, RoundedRectanglesTakeTheFill) {
    struct Case {
        const char* keys;
        bool tile; // colour tile 0: red and yellow, never black
        int min_colours;
    };
    const Case cases[] = {
        {"26o", true, 2},   // filled with the tile
        {"28o", false, 8},  // a vertical gradient
        {"29o", false, 8},  // a radial gradient
        {"36o", true, 2},   // tile, then the outline in the background colour
        {"24o", false, 1},  // solid: the library's own tool
    };
    for (const Case& c : cases) {
        Script s;
        for (const char* k = c.keys; *k; ++k)
            s.key(std::string(1, *k));
        s.mouse(100, 60, 0).mouse(100, 60, 2).mouse(160, 110, 2).mouse(160, 110, 0);
        s.mouse(100, 60, 0).click(100, 60).click(0, 0, 3).wait(1);
        studio::Studio& st = run(s);
        const bytes canvas = st.canvas_pixels();
        const bytes mask = round_mask(100, 60, 160, 110);
        std::set<int> inside;
        for (int i = 0; i < 64000; ++i) {
            if (!mask[static_cast<std::size_t>(i)]) {
                ASSERT_EQ(canvas[static_cast<std::size_t>(i)], 0)
                    << c.keys << ": outside the rounded shape at " << i % 320 << "," << i / 320;
                continue;
            }
            inside.insert(canvas[static_cast<std::size_t>(i)]);
        }
        EXPECT_GE(static_cast<int>(inside.size()), c.min_colours) << c.keys;
        if (c.tile) {
            const bool outlined = c.keys[0] == '3';
            EXPECT_EQ(inside, (outlined ? std::set<int>{0, 4, 14} : std::set<int>{4, 14})) << c.keys;
            EXPECT_EQ(canvas[85 * 320 + 100] == 0, outlined) << c.keys << ": the left edge";
        }
        TearDown();
        SetUp();
    }
}
