// Undo and redo under scripts: every step of a run of different commands
// comes back exactly, pixels and palette, and the history is long enough.
#include "harness.h"

using namespace studiotest;

namespace {

struct Command {
    const char* name; // what "Undo: ..." says
    void (*keys)(Script&);
};

// Ten different commands that change the canvas or the palette, each in
// its own place so that every step differs from the one before.
const Command kCommands[] = {
    {"rectangle", [](Script& s) { s.key("r").mouse(20, 20, 0).click(20, 20).click(0, 0, 3); }},
    {"ellipse", [](Script& s) { s.key("e").mouse(60, 40, 0).click(60, 40).click(0, 0, 3); }},
    {"flood", [](Script& s) { s.key("6").key("l").click(5, 150); }},
    {"spray",
     [](Script& s) { s.key("s").mouse(150, 60, 1, 0.01).mouse(150, 60, 0).click(0, 0, 3); }},
    {"text", [](Script& s) { s.key("t").click(200, 30).type("Hi").key("esc").click(0, 0, 2); }},
    {"polygon",
     [](Script& s) { s.key("4").key("p").click(30, 120).click(110, 120).click(70, 170, 2); }},
    {"freehand",
     [](Script& s) {
         s.key("f").mouse(200, 100, 0).mouse(200, 100, 1).mouse(240, 140, 1).mouse(240, 140, 0);
         s.click(0, 0, 3);
     }},
    {"palette step", [](Script& s) { s.key("f8"); }},
    {"stretch",
     [](Script& s) {
         s.key("y").mouse(20, 20, 0).click(20, 20).wait(1);
         s.mouse(250, 60, 0).mouse(250, 60, 2, 0.3).mouse(300, 110, 2, 0.3).mouse(250, 60, 0);
         s.click(250, 60);
     }},
    {"grey palette", [](Script& s) { s.key("f10"); }},
    {"clear", [](Script& s) { s.key("f4").key("n"); }}, // unsaved: N clears without saving
};
constexpr int kCount = static_cast<int>(std::size(kCommands));

std::string step_file(const char* kind, int n) {
    return std::string(kind) + std::to_string(n) + ".pcx";
}

// The canvas rows that no status message covers, and the palette.
struct Seen {
    bytes top;
    bytes palette;
    bool operator==(const Seen&) const = default;
};
Seen seen(const std::string& file) {
    const Picture p = read_pcx(file);
    return {area(p.pixels, 0, 0, 319, 183), p.palette};
}

} // namespace

TEST_F(StudioTest, UndoAndRedoGiveBackEveryStepOfTenDifferentCommands) {
    Script s;
    s.wait(1).shot(step_file("step", 0));
    for (int i = 0; i < kCount; ++i) {
        kCommands[i].keys(s);
        s.wait(2).shot(step_file("step", i + 1));
    }
    // Back to the start with U and Ctrl+Z in turn, one step too many...
    for (int i = kCount - 1; i >= -1; --i)
        s.key(i % 2 ? "u" : "ctrl+z").wait(1).shot(step_file("undo", i));
    // ...forward to the end with Ctrl+Y, one step too many...
    for (int i = 1; i <= kCount + 1; ++i)
        s.key("ctrl+y").wait(1).shot(step_file("redo", i));
    // ...and back to the start again.
    for (int i = 0; i < kCount; ++i)
        s.key("U").wait(1);
    studio::Studio& st = run(s);

    for (int i = 0; i <= kCount; ++i) {
        const Seen step = seen(path(step_file("step", i)));
        if (i > 0) {
            EXPECT_FALSE(step == seen(path(step_file("step", i - 1)))) << "step " << i;
            EXPECT_TRUE(seen(path(step_file("redo", i))) == step) << "redo to step " << i;
        }
        if (i < kCount) {
            EXPECT_TRUE(seen(path(step_file("undo", i))) == step) << "undo to step " << i;
        }
    }
    EXPECT_TRUE(seen(path(step_file("undo", -1))) == seen(path(step_file("step", 0))));
    EXPECT_TRUE(seen(path(step_file("redo", kCount + 1))) == seen(path(step_file("step", kCount))));
    for (const Command& c : kCommands)
        EXPECT_TRUE(has_message(std::string("Undo: ") + c.name)) << c.name;
    EXPECT_TRUE(has_message("Redo: clear"));
    EXPECT_TRUE(has_message("Cleared: U (Ctrl+Z) brings the picture back"));
    EXPECT_TRUE(has_message("Nothing to undo"));
    EXPECT_TRUE(has_message("Nothing to redo"));

    // The whole canvas, status rows included, is the start's again.
    const Picture start = read_pcx(path(step_file("step", 0)));
    EXPECT_EQ(st.canvas_pixels(), bytes(64000, 0));
    EXPECT_EQ(palette_now(), start.palette);
    EXPECT_EQ(st.history().undo_count(), 0u);
    EXPECT_EQ(st.history().redo_count(), static_cast<std::size_t>(kCount));
}

TEST_F(StudioTest, ANewChangeAfterUndoDropsTheRedoStepsAndTheHistoryKeepsItsLength) {
    Script s;
    // More palette steps than the history keeps, then all the way back.
    const int steps = static_cast<int>(studio::UndoHistory::kSteps) + 5;
    for (int i = 0; i < steps; ++i) {
        if (i == 5) s.shot("fifth.pcx");
        s.key("f8");
    }
    for (int i = 0; i < steps; ++i)
        s.key("u");
    s.wait(1).shot("oldest.pcx");
    // Forward one step, then a rectangle: nothing is left to redo.
    s.key("ctrl+y").key("r").mouse(20, 20, 0).click(20, 20).click(0, 0, 3).wait(1);
    s.key("ctrl+y").wait(1);
    studio::Studio& st = run(s);

    EXPECT_EQ(read_pcx(path("oldest.pcx")).palette, read_pcx(path("fifth.pcx")).palette)
        << "the oldest steps went, the last " << studio::UndoHistory::kSteps << " stayed";
    EXPECT_EQ(st.messages().back(), "Nothing to redo");
    EXPECT_EQ(st.history().redo_count(), 0u);
    EXPECT_EQ(st.history().undo_count(), 2u);
    EXPECT_EQ(st.canvas_pixels()[24 * 320 + 24], 15);
}
