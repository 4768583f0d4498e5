// The shape keys with the style and fill settings, and the studio without
// a mouse.
#include "harness.h"

using namespace studiotest;

// Each case presses its settings keys, then the tool key, places one shape at (x, y) by a click,
// and checks one pixel inside it against the fill setting.
TEST_F(StudioTest, ShapeToolsDrawWithTheChosenStyleAndFill) {
    struct Case {
        const char* keys; // settings, then the tool
        int x, y;         // where the mouse takes the shape
        int px, py;       // a pixel inside it
        bool filled;
    };
    const Case cases[] = {
        {"2r", 100, 100, 103, 103, true},  {"1r", 100, 100, 103, 103, false},
        {"2o", 100, 100, 104, 104, true},  {"1o", 100, 100, 104, 104, false},
        {"2e", 100, 100, 100, 100, true},  {"1e", 100, 100, 100, 100, false},
        {"28e", 100, 100, 100, 100, true}, {"25e", 100, 100, 104, 100, true},
    };
    for (const Case& c : cases) {
        Script s;
        for (const char* k = c.keys; *k; ++k)
            s.key(std::string(1, *k));
        // The click at (0, 0) with button 3 comes after the shape is placed and before the wait.
        s.mouse(c.x, c.y, 0).click(c.x, c.y).click(0, 0, 3).wait(1);
        studio::Studio& st = run(s);
        const bytes canvas = st.canvas_pixels();
        // The canvas is 320 pixels wide, so (103, 103) is index 103 * 320 + 103 = 33063; that
        // pixel is nonzero only when the shape is filled.
        const int inside = canvas[static_cast<std::size_t>(c.py * 320 + c.px)];
        EXPECT_EQ(inside != 0, c.filled) << c.keys;
        // More than ten pixels in colour 15 show that the outline itself was drawn, filled or not.
        EXPECT_GT(std::count(canvas.begin(), canvas.end(), 15), 10) << c.keys << " drew";
        if (std::string(c.keys) == "25e") {
            // Pixel (101, 100) sits beside the centre; in the checks pattern it stays 0 although
            // the shape is filled.
            EXPECT_EQ(canvas[100 * 320 + 101], 0) << "a clear bit of the checks pattern";
        }
    }
}

TEST_F(StudioTest, WithoutAMouseTheToolsEndAtOnce) {
    Script s;
    s.key("r").key("l").key("i").key("t").key("2").wait(1);
    platform::Options o;
    o.headless = true;
    // The "mouse none" line goes before the keys, so the studio starts with no mouse.
    o.script_text = "idle 2\nmouse none\n" + s.text();
    platform::start(o);
    luminar::reset_drawinfo();
    studio_ = std::make_unique<studio::Studio>();
    studio_->run();
    EXPECT_TRUE(has_message("No mouse found"));
    // Style 2 proves that the "2" after the tool keys still ran as a command.
    EXPECT_EQ(studio_->settings().style, 2) << "the keys after the tools were taken";
    const bytes canvas = studio_->canvas_pixels();
    // All 64000 pixels are 0: no tool drew anything.
    EXPECT_EQ(std::count(canvas.begin(), canvas.end(), 0), 64000);
}

TEST(FillRecord, SettingsGiveTheFillinfoOfTheFillEngine) {
    using studio::Fill;
    struct Case {
        Fill fill;
        bool dither, reverse;
        luminar::fillinfo want; // dither, filltype, reverse, direction
    };
    // Dither and reverse come out as -1 only for gradients; direction is 0 vertical, 1 radial, 2
    // horizontal.
    const Case cases[] = {
        {Fill::solid, true, true, {0, 0, 0, 0}},
        {Fill::pattern, false, false, {0, 1, 0, 0}},
        {Fill::tile, false, false, {0, 2, 0, 0}},
        {Fill::bigtile, true, false, {0, 3, 0, 0}},
        {Fill::grad_vertical, false, false, {0, -1, 0, 0}},
        {Fill::grad_radial, true, false, {-1, -1, 0, 1}},
        {Fill::grad_horizontal, true, true, {-1, -1, -1, 2}},
        {Fill::grad_horizontal, false, true, {0, -1, -1, 2}},
    };
    for (const Case& c : cases) {
        studio::Settings s;
        s.fill = c.fill;
        s.dither = c.dither;
        s.reverse = c.reverse;
        const luminar::fillinfo f = studio::fill_record(s);
        EXPECT_EQ((std::array{f.dither, f.filltype, f.reverse, f.direction}),
                  (std::array{c.want.dither, c.want.filltype, c.want.reverse, c.want.direction}))
            << static_cast<int>(c.fill) << " " << c.dither << c.reverse;
    }
}
