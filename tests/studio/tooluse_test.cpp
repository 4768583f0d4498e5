// Using the tools as a person does: both buttons pressed a little apart,
// Esc to end a tool, keys typed inside a tool, the help row over the canvas.
#include <algorithm>

#include "harness.h"
#include "platform/internal.h"
#include "platform/overlay.h"

using namespace studiotest;

namespace {

int count_colour(const bytes& b, int colour) {
    return static_cast<int>(std::count(b.begin(), b.end(), static_cast<std::uint8_t>(colour)));
}

} // namespace

TEST_F(StudioTest, ToolsEndByAChordOrEscWithoutDrawingAndKeysInsideAreDropped) {
    struct Case {
        const char* what;
        const char* tool;
        bool by_escape;  // else left, then right 30 ms later
        int shapes_drawn; // shapes placed before the end
    };
    const Case cases[] = {
        {"rectangle ended by a chord", "r", false, 0},
        {"rectangle ended by Esc", "r", true, 0},
        {"rectangle, one drawn, then a chord", "r", false, 1},
        {"ellipse ended by Esc", "e", true, 0},
        {"freehand ended by a chord", "f", false, 0},
        {"spray ended by Esc", "s", true, 0},
        {"text tool ended by Esc while waiting for a place", "t", true, 0},
    };
    for (const Case& c : cases) {
        Script s;
        s.key(c.tool).mouse(100, 100, 0);
        if (c.shapes_drawn) s.click(100, 100).wait(1);
        // Keys typed inside the tool: X would swap the colours, 1 the style.
        s.key("x").key("1");
        if (c.by_escape) {
            s.key("esc");
        } else {
            s.mouse(150, 60, 1, 30.0 / 55.0).mouse(150, 60, 3).mouse(150, 60, 0);
        }
        // After the tool, keys are commands again: 3 sets the style.
        s.wait(2).key("3").wait(1);
        studio::Studio& st = run(s);
        const bytes canvas = st.canvas_pixels();
        EXPECT_EQ(count_colour(canvas, 15), c.shapes_drawn ? 64 : 0) << c.what;
        EXPECT_EQ(luminar::getfgd(), 15) << c.what << ": X ran after the tool";
        EXPECT_EQ(st.settings().style, 3) << c.what << ": the tool ended, then 3, not 1, ran";
        EXPECT_TRUE(platform::overlay_pixels().empty()) << c.what;
        EXPECT_FALSE(has_message("Quit")) << c.what;
        TearDown();
        SetUp();
    }
}

TEST_F(StudioTest, TheHelpRowShowsInsideAToolOverTheCanvasNotInIt) {
    // A shape drawn across the bottom rows while the help row shows.
    Script s;
    s.key("r").mouse(40, 150, 0).mouse(40, 150, 2).mouse(300, 199, 2).mouse(300, 199, 0);
    s.mouse(40, 150, 0).click(40, 150).mouse(100, 100, 0).wait(2).click(0, 0, 3).wait(1);
    std::vector<std::uint8_t> shown;
    int top_low = -2, top_high = -2;
    platform::detail::set_headless_poll_hook([&] {
        if (platform::overlay_pixels().empty()) return;
        shown = platform::overlay_pixels();
        (platform::detail::session().mouse.y > 180 ? top_low : top_high) = platform::overlay_top();
    });
    studio::Studio& st = run(s);
    platform::detail::set_headless_poll_hook({});
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.size() % 320, 0u);
    EXPECT_GT(count_colour(shown, 15), 100) << "text in white";
    EXPECT_EQ(top_high, 200 - static_cast<int>(shown.size() / 320)) << "at the bottom";
    EXPECT_EQ(top_low, 0) << "at the top while the pointer is low";
    // The rectangle reaches the last row of the canvas: nothing of the help
    // row is in the picture.
    const bytes canvas = st.canvas_pixels();
    for (int y = 150; y < 200; ++y)
        EXPECT_EQ(canvas[static_cast<std::size_t>(y * 320 + 200)], 15) << y;
}

TEST_F(StudioTest, TheSprayIsAnAirbrush) {
    struct Case {
        double held_ms;
        int at_least, at_most; // cells of the disc's 177 painted
    };
    const Case cases[] = {{50, 1, 177 / 3 - 1}, {300, 60, 170}, {3000, 177, 177}};
    for (const Case& c : cases) {
        Script s;
        s.key("s").mouse(160, 100, 0).mouse(160, 100, 1, c.held_ms / 55.0).mouse(160, 100, 0);
        s.click(0, 0, 3).wait(1);
        studio::Studio& st = run(s);
        const int cells = count_colour(st.canvas_pixels(), 15);
        EXPECT_GE(cells, c.at_least) << c.held_ms << " ms";
        EXPECT_LE(cells, c.at_most) << c.held_ms << " ms";
        TearDown();
        SetUp();
    }
}
