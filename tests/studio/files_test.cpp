// File commands under scripts: names that cannot be written, replacing a
// file only after Y, files that are not PCX files, a cancelled prompt.
#include "harness.h"

using namespace studiotest;

namespace {

// A filled rectangle at (100, 100) in colour 15, to have something to lose.
void draw_something(Script& s) {
    // Later checks read pixel (104, 104) as proof this drawing is still on the canvas.
    s.key("2").key("r").mouse(100, 100, 0).click(100, 100).click(0, 0, 3).wait(1);
}

} // namespace

TEST_F(StudioTest, UnwritablePcxNameGivesAMessageAndKeepsTheCanvas) {
    Script s;
    draw_something(s);
    s.shot("before.pcx");
    // The folder nodir does not exist, so the save has to fail. The message should name the file
    // with .PCX added.
    s.key("f2").type("nodir/pic").key("enter").wait(2).shot("message.pcx");
    // A rectangle drawn after the failure shows the studio kept taking commands; pixel (24, 154)
    // checks it.
    s.key("r").mouse(20, 150, 0).click(20, 150).click(0, 0, 3).wait(1);
    studio::Studio& st = run(s);

    ASSERT_FALSE(st.messages().empty());
    bool found = false;
    for (const auto& m : st.messages())
        found = found || m.find("nodir/pic.PCX") != std::string::npos;
    EXPECT_TRUE(found) << "the message names the file";
    EXPECT_FALSE(has_message("Saved"));
    EXPECT_FALSE(std::filesystem::exists(path("nodir")));

    const bytes before = read_pcx(path("before.pcx")).pixels;
    const bytes shown = read_pcx(path("message.pcx")).pixels;
    // Rows 0..183 are the canvas and rows 184..199 the status rows, so only the lower band may
    // change.
    EXPECT_EQ(area(shown, 0, 0, 319, 183), area(before, 0, 0, 319, 183));
    EXPECT_NE(area(shown, 0, 184, 319, 199), area(before, 0, 184, 319, 199))
        << "the message is on the status rows";
    const bytes canvas = st.canvas_pixels();
    EXPECT_EQ(canvas[104 * 320 + 104], 15) << "the old drawing is kept";
    EXPECT_EQ(canvas[154 * 320 + 24], 15) << "and the studio went on drawing";
}

TEST_F(StudioTest, AnExistingFileIsReplacedOnlyAfterYes) {
    {
        std::ofstream out(path("old.PCX"), std::ios::binary);
        out << "keep me";
    }
    Script s;
    draw_something(s);
    // The first save is answered N. The second types the name in upper case and presses x before
    // y, and the file is replaced only after y.
    s.key("f2").type("old").key("enter").wait(1).key("n").wait(1);
    s.shot("after_no.pcx");
    s.key("f2").type("OLD").key("enter").wait(1).key("x").key("y").wait(2);
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("Not saved: old.PCX kept as it was"));
    EXPECT_TRUE(has_message("Saved old.PCX")) << "the name matches without regard to case";
    // The upper-case name matched the existing file, so no second file was created.
    EXPECT_FALSE(std::filesystem::exists(path("OLD.PCX")));
    const Picture saved = read_pcx(path("old.PCX"));
    EXPECT_EQ(saved.pixels, st.canvas_pixels());
    const bytes after_no = read_pcx(path("after_no.pcx")).pixels;
    EXPECT_EQ(area(after_no, 0, 0, 319, 183), area(st.canvas_pixels(), 0, 0, 319, 183));
}

// 2000 bytes of 'j' are no PCX file, and loading them must leave the canvas alone.
TEST_F(StudioTest, LoadingWhatIsNoPcxFileKeepsTheCanvas) {
    {
        std::ofstream out(path("junk.PCX"), std::ios::binary);
        out << std::string(2000, 'j');
    }
    Script s;
    draw_something(s);
    s.key("f3").type("junk").key("enter").wait(1);
    s.key("f3").type("none").key("enter").wait(1);
    s.key("f3").key("esc").wait(1);
    // A name holding * is refused outright, so its message is the last one shown.
    s.key("f3").type("*").key("enter").wait(1);
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("junk.PCX is not a 256-colour PCX file"));
    EXPECT_TRUE(has_message("Cannot open none.PCX"));
    EXPECT_TRUE(has_message("Load cancelled"));
    EXPECT_EQ(st.messages().back(), "A file name holds none of * ? \" < > |");
    EXPECT_EQ(st.canvas_pixels()[104 * 320 + 104], 15);
}
