// The F1 help: every key and gesture on a line that fits the help screen;
// the help row of every tool fits the overlay.
#include <gtest/gtest.h>

#include <string>

#include "studio/keymap.h"
#include "studio/statusrow.h"

TEST(StudioHelp, EveryKeyAndGestureFitsItsLine) {
    // Labels from column 2 to 8, descriptions from column 9 to 39.
    for (const auto& b : studio::keymap()) {
        EXPECT_LE(b.label.size(), 6u) << b.label;
        EXPECT_LE(b.what.size(), 31u) << b.what;
        EXPECT_FALSE(b.what.empty()) << b.label;
    }
    for (const auto& g : studio::gestures()) {
        EXPECT_LE(g.label.size(), 6u) << g.label;
        EXPECT_LE(g.what.size(), 31u) << g.what;
    }
    // The gestures a person needs to end and to reach every tool.
    std::string all;
    for (const auto& g : studio::gestures())
        all += std::string(g.label) + " " + std::string(g.what) + "\n";
    for (const char* needed : {"Both", "Esc", "Middle", "Right", "Spray", "Text", "Block", "Poly"})
        EXPECT_NE(all.find(needed), std::string::npos) << needed;
    EXPECT_NE(studio::keymap_text().find("Middle  the tool panel"), std::string::npos);
}

TEST(StudioHelp, EveryToolsHelpRowFitsTheOverlay) {
    using namespace studio::hint;
    for (const std::string_view h : {rect, round, ellipse, freehand, freeshape, polygon_click,
                                     polygon_drag, spray, type, panel, designer, block_editor}) {
        const auto lines = studio::wrap_text(h, 40);
        EXPECT_LE(lines.size(), 3u) << h;
        std::string joined;
        for (const auto& l : lines)
            joined += (joined.empty() ? "" : " ") + l;
        EXPECT_EQ(joined, h) << "nothing lost in the wrapping";
    }
}
