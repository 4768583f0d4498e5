// The layout designer inside the studio, and layout files run again.
#include "harness.h"

#include "shapes/shapes.h"
#include "studio/canvas.h"

using namespace studiotest;

namespace {

// The designer session of the tools' own layout test: two labels, one
// rectangle, one region "Ship" at (200, 120)-(207, 127).
void design(Script& s) {
    s.key("f5").wait(1).type("lay.bas").key("enter");
    s.click(80, 40).type("Hello").key("enter");
    s.click(8, 16).type("World").key("enter");
    s.mouse(8, 16, 2, 0.5).mouse(100, 100, 0);
    // The rectangle: sized to 40 x 20 with the right button, taken at (50, 60).
    s.mouse(50, 60, 0, 0.5).mouse(50, 60, 2, 0.2).mouse(89, 79, 2, 0.2).mouse(50, 60, 0);
    s.click(50, 60).click(50, 60, 3);
    // The region.
    s.mouse(200, 120, 0, 0.5).click(200, 120).type("Ship").key("enter");
    s.click(300, 190, 3).wait(1).click(0, 0);
}

// What the labels and the rectangle look like drawn straight on a clear screen.
bytes expected_picture() {
    std::fill_n(platform::screen(), platform::kScreenBytes, std::uint8_t{0});
    luminar::setfgd(15);
    luminar::setbkg(0);
    luminar::gprt(6, 11, "Hello");
    luminar::gprt(3, 2, "World");
    luminar::rectangle(50, 60, 89, 79, 15, 0, 1);
    return bytes(platform::screen(), platform::screen() + platform::kScreenBytes);
}

} // namespace

TEST_F(StudioTest, LayoutWrittenThenRunOnAClearedScreenRedrawsIt) {
    Script s;
    // Something on the canvas first: the designer works over it.
    s.key("r").mouse(200, 100, 0).click(200, 100).click(0, 0, 3).wait(1);
    s.shot("before.pcx");
    design(s);
    s.wait(2).shot("after.pcx");
    s.key("f4").key("n"); // unsaved changes: N clears without saving them
    s.key("f6").type("lay").key("enter").wait(2);
    studio::Studio& st = run(s);

    const std::string file = read_text(path("lay.bas"));
    EXPECT_NE(file.find("gprt  6 , 11 ,\"Hello\"\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("rectangle  50 , 60 , 89 , 79 ,fc,bc,1\r\n"), std::string::npos) << file;
    EXPECT_TRUE(has_message("Layout written with 1 regions"));
    EXPECT_TRUE(has_message("lay.bas: 2 labels 1 rects 1 regions"));

    // The designer left the canvas as it was.
    EXPECT_EQ(area(read_pcx(path("after.pcx")).pixels, 0, 0, 319, 183),
              area(read_pcx(path("before.pcx")).pixels, 0, 0, 319, 183));

    // The run drew the same labels and rectangle, and the region dotted
    // with its description below it.
    const bytes canvas = st.canvas_pixels();
    const bytes expect = expected_picture();
    EXPECT_EQ(area(canvas, 0, 0, 319, 110), area(expect, 0, 0, 319, 110)) << "labels and rectangle";
    EXPECT_EQ(canvas[120 * 320 + 200], 15);
    EXPECT_EQ(canvas[120 * 320 + 201], 0);
    EXPECT_EQ(canvas[120 * 320 + 202], 15);
    EXPECT_EQ(canvas[127 * 320 + 207], 0) << "a dot every other pixel";
    EXPECT_GT(std::count_if(canvas.begin() + 129 * 320, canvas.begin() + 137 * 320,
                            [](std::uint8_t p) { return p == 15; }),
              20)
        << "the description Ship below the region";
}

TEST_F(StudioTest, BadLayoutLineIsReportedAndNothingIsDrawn) {
    {
        std::ofstream out(path("bad.bas"), std::ios::binary);
        out << "dim ff as fillinfo\r\nfc=getfgd:bc=getbkg\r\ngprt  6 , 11 ,\"ok\"\r\n"
               "shell \"rm -rf /\"\r\nbn=-1 \r\n";
    }
    Script s;
    s.key("2").key("r").mouse(100, 100, 0).click(100, 100).click(0, 0, 3).wait(1);
    s.shot("before.pcx");
    s.key("f6").type("bad").key("enter").wait(1).shot("message.pcx");
    // The studio goes on: another rectangle.
    s.key("r").mouse(20, 150, 0).click(20, 150).click(0, 0, 3).wait(1);
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("Line 4: not a layout statement"));
    const bytes before = read_pcx(path("before.pcx")).pixels;
    const bytes shown = read_pcx(path("message.pcx")).pixels;
    EXPECT_EQ(area(shown, 0, 0, 319, 183), area(before, 0, 0, 319, 183)) << "nothing drawn";

    // The message is what the status row shows.
    const studio::UiColours ui = studio::ui_colours();
    luminar::setmode(0);
    luminar::rectangle(0, 192, 319, 199, static_cast<luminar::i16>(ui.back), 0, 2);
    luminar::setfgd(static_cast<luminar::i16>(ui.text));
    luminar::setbkg(static_cast<luminar::i16>(ui.back));
    luminar::gprt(25, 1, "Line 4: not a layout statement");
    const bytes drawn(platform::screen(), platform::screen() + platform::kScreenBytes);
    EXPECT_EQ(area(shown, 0, 192, 303, 199), area(drawn, 0, 192, 303, 199));

    // The second rectangle is there, the first is kept.
    const bytes canvas = st.canvas_pixels();
    EXPECT_EQ(canvas[154 * 320 + 24], 15);
    EXPECT_EQ(canvas[104 * 320 + 104], 15);
}

TEST_F(StudioTest, LayoutWithoutANameOrWithABadOneKeepsTheCanvas) {
    Script s;
    s.key("2").key("r").mouse(100, 100, 0).click(100, 100).click(0, 0, 3).wait(1);
    s.shot("before.pcx");
    s.key("f5").wait(1).key("enter").wait(1);
    s.key("f5").wait(1).type("no/lay.bas").key("enter").wait(2).shot("failed.pcx");
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("Layout cancelled: no file name"));
    EXPECT_EQ(st.messages().back().rfind("Layout not written: ", 0), 0u) << st.messages().back();
    EXPECT_FALSE(std::filesystem::exists(path("no")));
    const bytes before = read_pcx(path("before.pcx")).pixels;
    EXPECT_EQ(area(read_pcx(path("failed.pcx")).pixels, 0, 0, 319, 183),
              area(before, 0, 0, 319, 183));
    EXPECT_EQ(area(st.canvas_pixels(), 0, 0, 319, 183), area(before, 0, 0, 319, 183));
}
