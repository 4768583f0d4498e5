// The tool panel: opened by Tab or the middle button, its cells choose
// settings and start tools, and the canvas under it comes back exactly.
#include "harness.h"
#include "studio/panel.h"

using namespace studiotest;

namespace {

// The middle of the cell with the label.
std::pair<int, int> cell(std::string_view label) {
    const auto cells = studio::panel_cells();
    for (std::size_t n = 0; n < cells.size(); ++n)
        if (cells[n].label == label)
            return {static_cast<int>(n % studio::kPanelColumns) * studio::kCellWidth + 30,
                    studio::kPanelTop + studio::kPanelTitle +
                        static_cast<int>(n / studio::kPanelColumns) * studio::kCellHeight + 8};
    return {-1, -1};
}

// A canvas of colour stripes: vertical gradient rectangles across the screen.
void busy_canvas(Script& s) {
    s.key("8");
    for (int x = 0; x < 320; x += 80) {
        s.key("r").mouse(x, 20, 0).mouse(x, 20, 2).mouse(x + 79, 190, 2).mouse(x + 79, 190, 0);
        s.mouse(x, 20, 0).click(x, 20).click(0, 0, 3).wait(1);
    }
}

} // namespace

TEST_F(StudioTest, PanelChoosesSettingsStartsAToolAndPutsTheCanvasBack) {
    for (const bool middle : {false, true}) {
        Script s;
        busy_canvas(s);
        s.shot("before.pcx");
        if (middle)
            s.click(10, 10, 4).wait(1);
        else
            s.key("tab").wait(1);
        s.shot("panel.pcx");
        const auto [ox, oy] = cell("Outline");
        const auto [sx, sy] = cell("Solid");
        const auto [rx, ry] = cell("Rect");
        s.mouse(ox, oy, 0).click(ox, oy).wait(1).click(sx, sy).wait(1);
        s.click(rx, ry).wait(2).shot("tool.pcx");
        // The rectangle tool runs: an outline placed at (100, 100), ended.
        s.mouse(100, 100, 0).click(100, 100).click(0, 0, 3).wait(1).shot("after.pcx");
        // Opened and closed by Tab and by Esc: nothing changes.
        s.key("tab").wait(1).key("tab").wait(1).key("tab").wait(1).key("esc").wait(1);
        studio::Studio& st = run(s);

        EXPECT_EQ(st.settings().style, 1) << middle;
        EXPECT_EQ(st.settings().fill, studio::Fill::solid) << middle;
        const bytes before = read_pcx(path("before.pcx")).pixels;
        const bytes panel = read_pcx(path("panel.pcx")).pixels;
        const bytes tool = read_pcx(path("tool.pcx")).pixels;
        ASSERT_EQ(before.size(), 64000u);
        EXPECT_NE(area(panel, 0, 30, 319, 150), area(before, 0, 30, 319, 150)) << "panel shown";
        // (The tool's rubber band sits at the pointer, over the Rect cell.)
        EXPECT_EQ(area(tool, 0, 60, 319, 191), area(before, 0, 60, 319, 191))
            << "canvas back exactly before the tool starts";
        // The outline: its corner in the foreground colour, its inside untouched.
        const bytes canvas = st.canvas_pixels();
        EXPECT_EQ(canvas[100 * 320 + 100], 15) << middle;
        EXPECT_EQ(canvas[103 * 320 + 103], before[103 * 320 + 103]) << middle;
        bytes expect = before;
        for (int y = 100; y < 108; ++y)
            for (int x = 100; x < 108; ++x)
                if (y == 100 || y == 107 || x == 100 || x == 107) expect[y * 320 + x] = 15;
        EXPECT_EQ(area(canvas, 0, 0, 319, 191), area(expect, 0, 0, 319, 191)) << middle;
        EXPECT_FALSE(has_message("Quit")) << "Esc closed the panel, it did not quit";
        TearDown();
        SetUp();
    }
}

TEST(PanelCells, EveryToolAndSettingKeyHasACell) {
    std::string keys;
    for (const auto& c : studio::panel_cells())
        keys += c.key;
    for (const char k : std::string("roefcpkwlasztiy1234567890nbmhvxq"))
        EXPECT_NE(keys.find(k), std::string::npos) << k;
    EXPECT_EQ(studio::panel_cell_at(-1, 100), -1);
    EXPECT_EQ(studio::panel_cell_at(10, 10), -1);
    EXPECT_EQ(studio::panel_cell_at(10, 199), -1);
}
