// Commands under scripts: help and quitting, the block editor and the
// stretch, the colour panel, the palette tools and the brush polygon.
#include "harness.h"

#include "devices/devices.h"

using namespace studiotest;

namespace {

void filled_square(Script& s, int x, int y) {
    s.key("2").key("4").key("r").mouse(x, y, 0).click(x, y).click(0, 0, 3).wait(1);
}

} // namespace

TEST_F(StudioTest, HelpPagesAndUnknownKeysLeaveTheCanvas) {
    Script s;
    filled_square(s, 100, 100);
    s.shot("before.pcx");
    s.key("f1").wait(1).shot("help1.pcx").key("space").key("space").key("space").wait(1);
    s.shot("after.pcx");
    s.key("f1").key("esc").wait(1);
    s.key("j").wait(1);
    s.key("esc").key("n").wait(1);
    s.key("r").mouse(20, 150, 0).click(20, 150).click(0, 0, 3).wait(1);
    s.key("esc").key("y").wait(1);
    // Ignored: the studio has ended.
    s.key("r").mouse(200, 150, 0).click(200, 150).click(0, 0, 3);
    studio::Studio& st = run(s);

    const bytes before = read_pcx(path("before.pcx")).pixels;
    EXPECT_EQ(read_pcx(path("after.pcx")).pixels, before);
    EXPECT_NE(area(read_pcx(path("help1.pcx")).pixels, 0, 0, 319, 183),
              area(before, 0, 0, 319, 183));
    EXPECT_TRUE(has_message("F1 shows the keys"));
    const bytes canvas = st.canvas_pixels();
    EXPECT_EQ(canvas[104 * 320 + 104], 15);
    EXPECT_EQ(canvas[154 * 320 + 24], 15) << "N kept the studio running";
    EXPECT_EQ(canvas[154 * 320 + 204], 0) << "Y ended it";
}

TEST_F(StudioTest, BlockEditedAndPutBackOrDropped) {
    Script s;
    filled_square(s, 100, 100); // (100, 100)-(107, 107) in colour 15
    // Cut the 16 x 16 block at (100, 100); the right button paints block
    // pixel (0, 0) in the background colour; left on the preview puts it back.
    s.key("i").mouse(100, 100, 0).click(100, 100).wait(1).click(5, 5, 2).wait(1);
    s.shot("editor.pcx").click(270, 30).wait(1);
    // The same again, left by the right button: dropped.
    s.key("i").mouse(100, 100, 0).click(100, 100).wait(1).click(21, 5, 2).click(270, 30, 2);
    s.wait(1);
    // Stretch that block onto 64 x 64 at (200, 50).
    s.key("y").mouse(100, 100, 0).click(100, 100).wait(1);
    s.mouse(200, 50, 0).mouse(200, 50, 2, 0.3).mouse(263, 113, 2, 0.3).mouse(200, 50, 0);
    s.click(200, 50).wait(1);
    studio::Studio& st = run(s);

    const bytes canvas = st.canvas_pixels();
    EXPECT_EQ(canvas[100 * 320 + 100], 0) << "the edited pixel is back on the canvas";
    EXPECT_EQ(canvas[100 * 320 + 101], 15) << "dropped edit";
    EXPECT_EQ(canvas[107 * 320 + 107], 15);
    EXPECT_TRUE(has_message("Block put back"));
    EXPECT_TRUE(has_message("Edit dropped"));
    // The stretched block: every block pixel is a 4 x 4 square.
    EXPECT_EQ(canvas[53 * 320 + 203], 0);
    EXPECT_EQ(canvas[50 * 320 + 204], 15);
    EXPECT_EQ(canvas[81 * 320 + 231], 15);
    EXPECT_EQ(canvas[82 * 320 + 232], 0);
    EXPECT_EQ(canvas[113 * 320 + 263], 0);
    // The editor showed its magnified block, not the canvas.
    const bytes editor = read_pcx(path("editor.pcx")).pixels;
    EXPECT_EQ(editor[5 * 320 + 5], 0);
    EXPECT_EQ(editor[5 * 320 + 21], 15);
}

TEST_F(StudioTest, ColourPanelChoosesBothColoursAndKeepsTheCanvas) {
    Script s;
    filled_square(s, 100, 100);
    // Cells of 12 x 10 from (64, 24), 16 to a row: colour 40 is row 2, column 8.
    s.key("q").click(64 + 8 * 12 + 5, 24 + 25).click(64 + 12 + 5, 24 + 25, 2).key("esc").wait(1);
    s.key("x").wait(1);
    studio::Studio& st = run(s);
    EXPECT_EQ(luminar::getfgd(), 33);
    EXPECT_EQ(luminar::getbkg(), 40);
    const bytes canvas = st.canvas_pixels();
    EXPECT_EQ(area(canvas, 0, 0, 319, 99), bytes(320 * 100, 0));
    EXPECT_EQ(canvas[104 * 320 + 104], 15);
}

TEST_F(StudioTest, PaletteToolsAndThePaletteBack) {
    Script s;
    s.wait(1).shot("start.pcx");
    s.key("f10").wait(1).shot("grey.pcx");
    s.key("shift+f10").wait(1).shot("back.pcx");
    s.key("f8").wait(1).shot("step.pcx");
    s.key("f9").wait(3).key("a").wait(1).shot("cycled.pcx");
    run(s);

    const bytes start = read_pcx(path("start.pcx")).palette;
    const bytes grey = read_pcx(path("grey.pcx")).palette;
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(grey[i * 3], grey[i * 3 + 1]);
        EXPECT_EQ(grey[i * 3], grey[i * 3 + 2]);
    }
    EXPECT_NE(grey, start);
    EXPECT_EQ(read_pcx(path("back.pcx")).palette, start);
    // palstep moves the band 0..15 up by one: entry 1 takes entry 0's colour.
    const bytes step = read_pcx(path("step.pcx")).palette;
    EXPECT_EQ(bytes(step.begin() + 3, step.begin() + 6), bytes(start.begin(), start.begin() + 3));
    EXPECT_EQ(bytes(step.begin(), step.begin() + 3), bytes(start.begin() + 45, start.begin() + 48));
    EXPECT_EQ(read_pcx(path("cycled.pcx")).palette, step) << "palcycle puts the table back";
    EXPECT_EQ(palette_now(), step);
}

TEST_F(StudioTest, PolygonOutlineWithTheDiscBrushInTheForegroundColour) {
    Script s;
    s.key("b").key("b").key("w").click(30, 30).click(100, 30).click(60, 80, 2).wait(1);
    s.key("b").key("b").key("w").click(30, 130).click(100, 130).click(60, 180, 2).wait(1);
    studio::Studio& st = run(s);
    const bytes canvas = st.canvas_pixels();
    EXPECT_EQ(canvas[30 * 320 + 60], 15);
    EXPECT_EQ(canvas[32 * 320 + 60], 15) << "the disc is five pixels across";
    EXPECT_EQ(canvas[33 * 320 + 60], 0);
    EXPECT_EQ(canvas[130 * 320 + 60], 15);
    EXPECT_EQ(canvas[131 * 320 + 60], 0) << "the pixel brush after two more presses of B";
    EXPECT_EQ(st.settings().brush, 0);
}
