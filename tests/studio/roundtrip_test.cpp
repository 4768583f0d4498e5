// A picture drawn with several tools, saved, cleared and loaded again: the
// canvas comes back pixel for pixel with its palette.
#include <algorithm>
#include <set>

#include "harness.h"

using namespace studiotest;

namespace {

int distinct(const bytes& b) {
    return static_cast<int>(std::set<std::uint8_t>(b.begin(), b.end()).size());
}

int nonzero(const bytes& b) {
    return static_cast<int>(std::count_if(b.begin(), b.end(), [](std::uint8_t p) { return p; }));
}

} // namespace

TEST_F(StudioTest, DrawSaveClearLoadGivesTheSamePicture) {
    Script s;
    // A vertical gradient rectangle, sized with the right button.
    s.key("8").key("r").mouse(20, 20, 0).mouse(20, 20, 2).mouse(120, 90, 2).mouse(120, 90, 0);
    s.click(120, 90).click(0, 0, 3);
    // An outline rectangle, flooded inside with colour tile 0.
    s.key("1").key("4").key("r").mouse(150, 20, 0).mouse(150, 20, 2).mouse(230, 90, 2);
    s.mouse(230, 90, 0).click(230, 90).click(0, 0, 3);
    s.key("6").key("l").click(190, 55);
    // A polygon clicked in, filled with a radial gradient.
    s.key("9").key("p").click(30, 120).click(110, 120).click(70, 180, 2);
    // Sprayed dots, then text typed at (240, 100).
    s.key("s").mouse(200, 150, 1, 0.01).mouse(200, 150, 0).click(0, 0, 3);
    s.key("t").click(240, 100).type("Hi").key("esc").click(0, 0, 2);
    // Save as "pic", clear, load "pic".
    s.wait(2).key("f2").type("pic").key("enter");
    s.wait(2).shot("drawn.pcx");
    s.key("f4").key("y").shot("cleared.pcx");
    s.key("f3").type("pic").key("enter").wait(2);
    studio::Studio& st = run(s);

    ASSERT_TRUE(std::filesystem::exists(path("pic.PCX")));
    EXPECT_TRUE(has_message("Saved pic.PCX"));
    EXPECT_TRUE(has_message("Loaded pic.PCX"));
    const Picture saved = read_pcx(path("pic.PCX"));
    ASSERT_EQ(saved.pixels.size(), 64000u);

    // The loaded canvas is the saved one, and so is the palette.
    EXPECT_EQ(st.canvas_pixels(), saved.pixels);
    EXPECT_EQ(palette_now(), saved.palette);

    // The clear really cleared: only the status row shows.
    const Picture cleared = read_pcx(path("cleared.pcx"));
    ASSERT_EQ(cleared.pixels.size(), 64000u);
    EXPECT_EQ(nonzero(area(cleared.pixels, 0, 0, 319, 183)), 0);

    // The file holds the canvas, not the status row that covered it.
    const Picture drawn = read_pcx(path("drawn.pcx"));
    EXPECT_NE(area(drawn.pixels, 0, 192, 319, 199), area(saved.pixels, 0, 192, 319, 199));
    EXPECT_EQ(nonzero(area(saved.pixels, 0, 192, 303, 199)), 0);

    // Every tool left its mark where it was used.
    const bytes& p = saved.pixels;
    EXPECT_GE(distinct(area(p, 25, 30, 100, 80)), 8) << "gradient rectangle";
    const bytes inside = area(p, 160, 30, 220, 80);
    EXPECT_EQ((std::set<std::uint8_t>(inside.begin(), inside.end())),
              (std::set<std::uint8_t>{4, 14}))
        << "flooded with the red and yellow tile";
    EXPECT_GT(nonzero(area(p, 60, 125, 80, 150)), 400) << "filled polygon";
    const int dots = nonzero(area(p, 190, 140, 210, 160));
    EXPECT_GT(dots, 5) << "sprayed dots";
    EXPECT_LT(dots, 150) << "dots, not the whole disc";
    EXPECT_GT(nonzero(area(p, 240, 96, 255, 103)), 10) << "typed text";
}
