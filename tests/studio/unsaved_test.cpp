// Unsaved changes under scripts: closing the window, F3, F6 and Esc ask
// before a changed picture goes; the answer decides; the title says which
// picture it is and whether it has unsaved changes.
#include <filesystem>

#include "harness.h"

#include "platform/window.h"

using namespace studiotest;

namespace {

namespace fs = std::filesystem;

// A filled rectangle in colour 15 with its corner at (x, y).
void square(Script& s, int x, int y) {
    s.key("2").key("r").mouse(x, y, 0).click(x, y).click(0, 0, 3).wait(1);
}

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST_F(StudioTest, ClosingTheWindowAsksAboutUnsavedChanges) {
    struct Case {
        const char* what;
        bool draw;            // a change before the close
        const char* answer;   // keys after the close
        const char* saved_as; // the file that must hold the canvas, or ""
        bool ends;            // the studio has ended
        const char* title;    // the title at the end
    };
    const Case cases[] = {
        {"Y, a new picture: asks the name", true, "y|pic|enter", "pic.PCX", true,
         "pic.PCX - LUMINAR Studio"},
        {"N: ends without saving", true, "n", "", true, "untitled* - LUMINAR Studio"},
        {"Esc: goes on", true, "esc", "", false, "untitled* - LUMINAR Studio"},
        {"Y, then Esc at the name: goes on", true, "y|esc", "", false,
         "untitled* - LUMINAR Studio"},
        {"nothing changed: ends at once", false, "", "", true, "untitled - LUMINAR Studio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        if (c.draw) square(s, 100, 100);
        s.quit();
        std::string keys = c.answer;
        for (std::size_t at = 0; !keys.empty();) {
            const std::size_t bar = keys.find('|', at);
            const std::string k = keys.substr(at, bar == std::string::npos ? bar : bar - at);
            if (k.size() > 1 && k != "esc" && k != "enter")
                s.type(k);
            else
                s.key(k);
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        s.wait(2);
        // Only a studio that goes on draws this.
        square(s, 20, 150);
        studio::Studio& st = run(s);

        const bytes canvas = st.canvas_pixels();
        EXPECT_EQ(canvas[104 * 320 + 104], c.draw ? 15 : 0);
        EXPECT_EQ(canvas[154 * 320 + 24], c.ends ? 0 : 15) << "the studio went on";
        const std::vector<std::string> pcx = [&] {
            std::vector<std::string> out;
            for (const auto& f : files_in(dir_))
                if (f.ends_with(".PCX")) out.push_back(f);
            return out;
        }();
        if (*c.saved_as) {
            ASSERT_EQ(pcx, std::vector<std::string>{c.saved_as});
            EXPECT_EQ(read_pcx(path(c.saved_as)).pixels, canvas);
            fs::remove(path(c.saved_as));
        } else {
            EXPECT_TRUE(pcx.empty());
        }
        EXPECT_EQ(platform::window_title(), c.title);
        const bool starred = std::string_view(c.title).find('*') != std::string_view::npos;
        EXPECT_EQ(platform::unsaved_work(), starred)
            << "the platform knows of unsaved work exactly when the title shows it";
    }
}

TEST_F(StudioTest, ClosingWithALoadedPictureWritesItsFileAndTheTitleFollows) {
    Script s;
    square(s, 100, 100);
    s.key("f2").type("pic").key("enter").wait(2);
    square(s, 20, 20); // changed again after the save
    s.quit().key("y").wait(2);
    studio::Studio& st = run(s);
    EXPECT_EQ(platform::window_title(), "pic.PCX - LUMINAR Studio");
    EXPECT_EQ(read_pcx(path("pic.PCX")).pixels, st.canvas_pixels());
    EXPECT_EQ(st.canvas_pixels()[24 * 320 + 24], 15);
    EXPECT_FALSE(st.unsaved());

    // Loaded, then changed: the title shows it, and closing writes the file.
    Script again;
    again.key("f3").type("pic").key("enter").wait(2);
    square(again, 200, 50);
    again.wait(1).shot("changed.pcx");
    studio::Studio& st2 = run(again);
    EXPECT_EQ(st2.file_name(), "pic.PCX");
    EXPECT_EQ(platform::window_title(), "pic.PCX* - LUMINAR Studio");
}

TEST_F(StudioTest, ClosingInsideAToolAsksAndRedoBringsTheToolsDrawingBack) {
    Script s;
    // Inside the rectangle tool, after one rectangle, the window is closed.
    s.key("2").key("r").mouse(100, 100, 0).click(100, 100).wait(1);
    s.quit().wait(1).key("esc").wait(1).shot("asked.pcx");
    s.key("ctrl+y").wait(1);
    studio::Studio& st = run(s);
    EXPECT_TRUE(has_message("Cancelled: the picture is kept"));
    EXPECT_EQ(read_pcx(path("asked.pcx")).pixels[104 * 320 + 104], 0)
        << "the tool's drawing, with its rubber band, is not kept as it was cut";
    EXPECT_TRUE(has_message("Redo: rectangle"));
    EXPECT_EQ(st.canvas_pixels()[104 * 320 + 104], 15);
}

TEST_F(StudioTest, ClosingOverAListingOrAPromptSavesTheCanvasNotTheScreen) {
    struct Case {
        const char* what;
        const char* before_close; // a key that opens a screen of its own
        bool close_twice;         // closed again in the name prompt
    };
    const Case cases[] = {
        {"in the F2 listing", "f2", false},
        {"in the colour panel", "q", false},
        {"in the help", "f1", false},
        {"in the Esc quit question", "esc", false},
        {"again in the name prompt", "f2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        square(s, 100, 100);
        s.wait(1).shot("drawn.pcx");
        s.key(c.before_close).wait(1).quit().wait(1).key("y").wait(1);
        if (c.close_twice) s.type("pi").quit().wait(1).key("y").wait(1);
        s.type("pic").key("enter").wait(2);
        studio::Studio& st = run(s);

        const bytes drawn = read_pcx(path("drawn.pcx")).pixels;
        EXPECT_EQ(area(st.canvas_pixels(), 0, 0, 319, 183), area(drawn, 0, 0, 319, 183));
        ASSERT_TRUE(fs::exists(path("pic.PCX")));
        EXPECT_EQ(read_pcx(path("pic.PCX")).pixels, st.canvas_pixels());
        EXPECT_EQ(st.history().redo_count(), 0u) << "no screen of its own to redo";
        fs::remove(path("pic.PCX"));
    }
}

TEST_F(StudioTest, LoadRunAndQuitAskBeforeAChangedPictureGoes) {
    // A layout file as the designer writes it: two labels, "Hello" at row 6, column 11.
    fs::copy_file(fs::path(LUMINAR_SOURCE_DIR) / "tests/tools/fixtures/layout_two_labels.bas",
                  path("lay.bas"));
    Script first;
    first.key("f2").type("blank").key("enter").wait(2); // a clean picture on disk
    run(first);
    ASSERT_TRUE(fs::exists(path("blank.PCX")));

    Script s;
    square(s, 100, 100);
    s.key("f3").type("blank").key("enter").wait(1).key("esc").wait(1); // kept
    s.key("f6").type("lay").key("enter").wait(1).key("esc").wait(1);   // not run
    s.key("esc").key("y").wait(1).key("esc").wait(1);                  // not ended
    s.key("f6").type("lay").key("enter").wait(1).key("n").wait(2);     // run over it
    s.key("f3").type("blank").key("enter").wait(1).key("n").wait(2);   // loaded
    s.key("u").wait(1);                                                // the load undone
    s.shot("undone.pcx");
    s.key("esc").key("y").wait(1).key("n").wait(1); // ends
    square(s, 20, 150);
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("lay.bas: 2 labels"));
    EXPECT_TRUE(has_message("Loaded blank.PCX"));
    EXPECT_TRUE(has_message("Undo: load"));
    const bytes undone = read_pcx(path("undone.pcx")).pixels;
    EXPECT_EQ(undone[104 * 320 + 104], 15) << "the rectangle was kept through the cancels";
    EXPECT_NE(area(undone, 80, 40, 130, 50), bytes(51 * 11, 0)) << "the layout ran over it";
    EXPECT_EQ(st.canvas_pixels()[154 * 320 + 24], 0) << "N at the last question ended it";
    EXPECT_EQ(files_in(dir_), (std::vector<std::string>{"blank.PCX", "lay.bas", "undone.pcx"}));
}

TEST_F(StudioTest, ClearAsksToSaveAChangedPictureFirst) {
    Script s;
    square(s, 100, 100);
    s.key("f4").wait(1).key("esc").wait(1); // Esc: the picture is kept
    s.shot("kept.pcx");
    s.key("f4").wait(1).key("y").wait(1).type("first").key("enter").wait(2); // saved, then cleared
    s.key("f4").wait(1).key("y").wait(1); // nothing unsaved: only "Clear?" and Y
    studio::Studio& st = run(s);

    EXPECT_EQ(read_pcx(path("kept.pcx")).pixels[104 * 320 + 104], 15) << "Esc kept the picture";
    ASSERT_TRUE(fs::exists(path("first.PCX")));
    EXPECT_EQ(read_pcx(path("first.PCX")).pixels[104 * 320 + 104], 15) << "Y saved it first";
    EXPECT_EQ(st.canvas_pixels()[104 * 320 + 104], 0) << "and then the canvas was cleared";
    EXPECT_FALSE(st.unsaved());
}
