// Esc at every question and name prompt cancels and writes nothing; the
// layout designer's file name: Esc, .BAS added, and no file replaced
// without asking.
#include <filesystem>
#include <map>

#include "harness.h"

using namespace studiotest;

namespace {

namespace fs = std::filesystem;

// Places one outline with the rectangle tool at (x, y) and ends the tool with the right button.
// The test later checks pixel (x+4, y+4) for colour 15.
void square(Script& s, int x, int y) {
    s.key("2").key("r").mouse(x, y, 0).click(x, y).click(0, 0, 3).wait(1);
}

// The designer after its name: no label, no rectangle, no region.
void empty_design(Script& s) {
    // Only moves and clicks that add nothing, then ends the designer.
    s.mouse(100, 100, 0).mouse(100, 100, 2, 0.5).mouse(100, 100, 0);
    s.mouse(50, 60, 0, 0.5).click(50, 60, 3);
    s.click(300, 190, 3).wait(1).click(0, 0).wait(1);
}

// Every file of dir (the recovery copy's folder aside) with a hash of its contents.
std::map<std::string, std::size_t> files(const std::string& dir) {
    // The iterator does not descend into folders, so the state folder holding the recovery copy is
    // skipped. Each file is compared through a hash of its contents.
    std::map<std::string, std::size_t> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file())
            out[e.path().filename().string()] =
                std::hash<std::string>{}(read_text(e.path().string()));
    return out;
}

} // namespace

TEST_F(StudioTest, EscAtEveryPromptCancelsAndWritesNothing) {
    {
        // Files named old make the F2 and F5 replace prompts appear when "old" is typed.
        std::ofstream(path("old.PCX"), std::ios::binary) << "old picture";
        std::ofstream(path("old.BAS"), std::ios::binary) << "old layout";
    }
    struct Case {
        const char* prompt;
        std::vector<std::string> keys; // up to the prompt; Esc follows
    };
    // A key written as "t:text" is typed as text; any other is pressed as a key.
    const std::vector<Case> cases = {
        {"F2 name", {"f2"}},
        {"F2 replace", {"f2", "t:old", "enter"}},
        {"F3 name", {"f3"}},
        {"F3 save changes", {"f3", "t:old2", "enter"}},
        {"F4 clear", {"f4"}},
        {"F5 name", {"f5"}},
        {"F5 name typed", {"f5", "t:fresh"}},
        {"F5 replace", {"f5", "t:old", "enter"}},
        {"F6 name", {"f6"}},
        {"Esc quit", {"esc"}},
        {"Esc quit, save changes", {"esc", "y"}},
        {"Save changes, then the name", {"esc", "y", "y"}},
    };
    // Each case starts with a run that saves old2.PCX, so F3 has a real picture to open. The file
    // is removed at the end, so the next case's first run writes it afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Script first;
        first.key("f2").type("old2").key("enter").wait(2); // a real PCX for F3
        run(first);

        Script s;
        square(s, 100, 100);
        s.wait(1);
        for (const std::string& k : c.keys) {
            if (k.rfind("t:", 0) == 0)
                s.type(k.substr(2));
            else
                s.key(k);
        }
        s.wait(1).key("esc").wait(2);
        square(s, 20, 150); // the studio goes on
        s.wait(1);
        // Taken after the first run and before the scripted one, so anything the Esc case wrote
        // would show as a difference.
        const auto before = files(dir_);
        studio::Studio& st = run(s);

        EXPECT_EQ(files(dir_), before);
        const bytes canvas = st.canvas_pixels();
        EXPECT_EQ(canvas[104 * 320 + 104], 15);
        EXPECT_EQ(canvas[154 * 320 + 24], 15);
        // Still unsaved: no Esc path saved the picture.
        EXPECT_TRUE(st.unsaved());
        fs::remove(path("old2.PCX"));
    }
}

// Lay.BAS exists. Typing "lay" finds it and N keeps it. "new" writes new.BAS for F6. "LAY.bas"
// finds Lay.BAS again, and Y replaces it under its existing name.
TEST_F(StudioTest, TheDesignerAsksBeforeReplacingAndAddsBas) {
    { std::ofstream(path("Lay.BAS"), std::ios::binary) << "keep me"; }
    Script s;
    s.key("f5").wait(1).type("lay").key("enter").wait(1).key("n").wait(1);
    s.key("f5").wait(1).type("new").key("enter").wait(1);
    empty_design(s);
    s.key("f6").type("new").key("enter").wait(2);
    s.key("f5").wait(1).type("LAY.bas").key("enter").wait(1).key("y").wait(1);
    empty_design(s);
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("Layout not written: Lay.BAS kept as it was"));
    EXPECT_TRUE(has_message("new.BAS: 0 labels 0 rects 0 regions")) << "F6 runs what F5 wrote";
    EXPECT_NE(read_text(path("Lay.BAS")), "keep me") << "replaced after Y";
    EXPECT_EQ(read_text(path("Lay.BAS")), read_text(path("new.BAS")));
    EXPECT_FALSE(fs::exists(path("LAY.bas"))) << "the existing name, whatever its case";
    // The message of the last write, the one that replaced Lay.BAS.
    EXPECT_EQ(st.messages().back(), "Layout written with 0 regions: F6 runs it");
}
