// The image block editor driven by mouse scripts: zoom, grid, previews,
// painting, the colour panel, UNDO and the tone for clicks in no zone.
#include "tools/editimage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "platform/capture.h"
#include "platform/display.h"
#include "platform/session.h"

using namespace luminar;

namespace {

int px_at(int x, int y) {
    return platform::screen()[x + 320 * y];
}

// A w x h block whose pixel (c, r) is 16 + (c + 3 r) % 200.
std::vector<i16> make_block(int w, int h) {
    std::vector<i16> b(platform::block_words(w, h), 0);
    b[0] = static_cast<i16>(w * 8);
    b[1] = static_cast<i16>(h);
    auto* bytes = reinterpret_cast<unsigned char*>(b.data());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            bytes[4 + w * r + c] = static_cast<unsigned char>(16 + (c + 3 * r) % 200);
    return b;
}

int pixel_of(const std::vector<i16>& b, int c, int r) {
    return blkpoint(static_cast<i16>(c), static_cast<i16>(r), b);
}

int count_tones(std::size_t from, const std::string& what) {
    int n = 0;
    const auto& lines = platform::trace_lines();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(what) != std::string::npos) ++n;
    return n;
}

struct EditorRun {
    i16 result = 99;
    std::vector<i16> image;
    std::vector<i16> backup;
};

// Starts a headless session with the script and runs the editor on a fresh
// w x h block (foreground 200, background 7).
EditorRun run_editor(int w, int h, const std::string& script) {
    platform::Options o;
    o.headless = true;
    o.script_text = "idle 5\n" + script;
    platform::start(o);
    platform::set_graphics_mode();
    reset_drawinfo();
    setfgd(200);
    setbkg(7);
    EditorRun run;
    run.image = make_block(w, h);
    run.backup = run.image;
    editimage(run.result, run.image, run.backup);
    return run;
}

class EditImage : public ::testing::Test {
  protected:
    void TearDown() override { platform::stop(); }
};

} // namespace

TEST_F(EditImage, EightByEightPaintsAllThirtySixTiles) {
    // Left at (40, 30): cell col 1, row 1 of a 32 x 24 zoom. Then the preview.
    const EditorRun run = run_editor(8, 8,
                                     "at 1 mouse 40 30 1\n"
                                     "at 2 mouse 40 30 0\n"
                                     "at 3 mouse 266 26 1\n");
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(pixel_of(run.image, 1, 1), 200);
    EXPECT_EQ(pixel_of(run.image, 0, 1), pixel_of(run.backup, 0, 1));
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(px_at(264 + 8 * i + 1, 24 + 8 * j + 1), 200) << i << "," << j;
            EXPECT_EQ(px_at(264 + 8 * i, 24 + 8 * j), pixel_of(run.backup, 0, 0));
        }
    // The cell (32..63, 24..47) with its grid lines: right column and bottom
    // row inverted, their crossing back to the cell's colour.
    EXPECT_EQ(px_at(32, 24), 200);
    EXPECT_EQ(px_at(62, 46), 200);
    EXPECT_EQ(px_at(63, 30), 200 ^ 255);
    EXPECT_EQ(px_at(40, 47), 200 ^ 255);
    EXPECT_EQ(px_at(63, 47), 200);
    // Grid on at start: cell (0, 0) shows its own colour with an inverted edge.
    const int k = pixel_of(run.backup, 0, 0);
    EXPECT_EQ(px_at(0, 0), k);
    EXPECT_EQ(px_at(31, 5), k ^ 255);
    EXPECT_EQ(px_at(31, 23), k);
    // Border lines of the magnified area and the frame of the first tile.
    EXPECT_EQ(px_at(256, 100), 255);
    EXPECT_EQ(px_at(257, 100), 255);
    EXPECT_EQ(px_at(100, 192), 255);
    EXPECT_EQ(px_at(263, 23), 255);
    EXPECT_EQ(getmode(), 0);
}

TEST_F(EditImage, ZoomGridAndPreviewPlaces) {
    struct Case {
        int w, h, zx, zy, px;
        bool grid;
        int tiles;
    };
    const Case cases[] = {
        {8, 8, 32, 24, 264, true, 6},
        {16, 16, 16, 12, 264, true, 3},
        {40, 20, 6, 9, 268, false, 1},
        {32, 8, 8, 24, 272, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::string end = "at 1 mouse " + std::to_string(c.px + 1) + " 25 2\n";
        const EditorRun run = run_editor(c.w, c.h, end);
        EXPECT_EQ(run.result, 0) << "the right button on the preview";
        // The zoom: last pixel of cell (0, 0) and first of cell (1, 1).
        const int k00 = pixel_of(run.image, 0, 0), k11 = pixel_of(run.image, 1, 1);
        EXPECT_EQ(px_at(c.zx - 2, c.zy - 2), k00);
        EXPECT_EQ(px_at(c.zx, c.zy), k11);
        // The grid shows as an inverted last column of the cell.
        EXPECT_EQ(px_at(c.zx - 1, 0), c.grid ? (k00 ^ 255) : k00);
        // The previews: c.tiles x c.tiles copies at (px, 24).
        for (int j = 0; j < c.tiles; ++j)
            for (int i = 0; i < c.tiles; ++i)
                EXPECT_EQ(px_at(c.px + c.w * i + 1, 24 + c.h * j + 1), k11);
        EXPECT_EQ(px_at(c.px - 1, 23), 255) << "the preview's frame";
        if (c.tiles == 1) { EXPECT_EQ(px_at(c.px + c.w, 24 + c.h / 2), 255); }
        platform::stop();
    }
}

TEST_F(EditImage, ClicksOutsideTheZonesSoundTheTone) {
    const std::size_t mark = 0;
    // y = 198 lies under the panel's last row of cells; right on UNDO falls
    // through; the preview's first column and row do not end the editor.
    const EditorRun run = run_editor(8, 8,
                                     "at 1 mouse 280 198 1\n"
                                     "at 1.5 mouse 280 198 0\n"
                                     "at 3 mouse 300 12 2\n"
                                     "at 3.5 mouse 300 12 0\n"
                                     "at 5 mouse 264 26 1\n"
                                     "at 5.5 mouse 264 26 0\n"
                                     "at 7 mouse 266 24 1\n"
                                     "at 7.5 mouse 266 24 0\n"
                                     "at 9 mouse 266 26 2\n");
    EXPECT_EQ(run.result, 0);
    EXPECT_GE(count_tones(mark, " tone 50 1"), 4);
    EXPECT_EQ(pixel_of(run.image, 0, 0), pixel_of(run.backup, 0, 0))
        << "right on UNDO undid nothing";
}

TEST_F(EditImage, ColourPanelPicksForegroundAndBackground) {
    // Cell column 3, row 2 of the panel at (272, 102), cells of 6 x 3: colour 19;
    // right button on column 0, row 31: colour 248.
    const EditorRun run = run_editor(16, 16,
                                     "at 1 mouse 291 109 1\n"
                                     "at 1.5 mouse 291 109 0\n"
                                     "at 2 mouse 272 195 2\n"
                                     "at 2.5 mouse 272 195 0\n"
                                     "at 3 mouse 0 0 1\n"
                                     "at 3.2 mouse 20 0 2\n"
                                     "at 3.4 mouse 20 0 0\n"
                                     "at 4 mouse 266 26 1\n");
    EXPECT_EQ(getfgd(), 19);
    EXPECT_EQ(getbkg(), 248);
    EXPECT_EQ(pixel_of(run.image, 0, 0), 19);
    EXPECT_EQ(pixel_of(run.image, 1, 0), 248);
    EXPECT_EQ(px_at(267, 110), 19) << "foreground swatch";
    EXPECT_EQ(px_at(267, 160), 248) << "background swatch";
    EXPECT_EQ(px_at(264, 110), 0) << "the swatch strip's edge";
    // The panel itself: colour n at cell n.
    for (int n : {0, 7, 8, 100, 255})
        EXPECT_EQ(px_at(272 + 6 * (n % 8) + 2, 102 + 3 * (n / 8) + 1), n) << n;
    EXPECT_EQ(px_at(300, 198), 0);
}

TEST_F(EditImage, UndoRestoresTheBlockAndTurnsTheGridOn) {
    // 40 x 20: zoom 6 x 9, grid off. Paint (0, 0), then UNDO at (300, 12).
    const EditorRun run = run_editor(40, 20,
                                     "at 1 mouse 2 2 1\n"
                                     "at 1.5 mouse 2 2 0\n"
                                     "at 2 mouse 300 12 1\n"
                                     "at 2.5 mouse 300 12 0\n"
                                     "at 3 mouse 270 26 1\n");
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.image, run.backup);
    const int k = pixel_of(run.backup, 0, 0);
    EXPECT_EQ(px_at(2, 2), k);
    EXPECT_EQ(px_at(5, 2), k ^ 255) << "the grid is on after UNDO";
    EXPECT_EQ(px_at(268, 24), k) << "the preview shows the restored block";
}

TEST_F(EditImage, GridClickTogglesTheGrid) {
    const EditorRun run = run_editor(8, 8,
                                     "at 1 mouse 300 3 1\n"
                                     "at 1.5 mouse 300 3 0\n"
                                     "at 2 mouse 40 30 2\n"
                                     "at 2.5 mouse 40 30 0\n"
                                     "at 3 mouse 266 26 1\n");
    const int k = pixel_of(run.backup, 0, 0);
    EXPECT_EQ(px_at(31, 5), k) << "grid removed";
    EXPECT_EQ(px_at(63, 30), 7) << "painting with the grid off leaves the cell whole";
    EXPECT_EQ(pixel_of(run.image, 1, 1), 7);
}

TEST_F(EditImage, BlocksOutsideTheContractAreRefused) {
    platform::Options o;
    o.headless = true;
    platform::start(o);
    platform::set_graphics_mode();
    reset_drawinfo();
    struct Case {
        int w, h;
        std::size_t words;
    };
    const Case cases[] = {{0, 8, 40}, {65, 8, 400}, {8, 177, 1000}, {8, 8, 10}, {-8, 8, 40}};
    for (const auto& c : cases) {
        std::vector<i16> img(c.words, 0);
        img[0] = static_cast<i16>(c.w * 8);
        img[1] = static_cast<i16>(c.h);
        const std::vector<i16> backup = img;
        i16 result = 5;
        const std::size_t mark = platform::trace_lines().size();
        editimage(result, img, backup);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(count_tones(mark, " beep"), 1);
        EXPECT_EQ(img, backup);
    }
    // A backup of another size is refused as well.
    std::vector<i16> img = make_block(8, 8), other = make_block(8, 7);
    i16 result = 5;
    editimage(result, img, other);
    EXPECT_EQ(result, 0);
}

TEST(PalGrid, DegenerateCellsDrawOnlyTheBackground) {
    platform::Options o;
    o.headless = true;
    platform::start(o);
    platform::set_graphics_mode();
    reset_drawinfo();
    palinfo p{10, 20, 10, 20, 8, 0, 4, 2};
    palgrid(p);
    EXPECT_EQ(px_at(10, 10), 0);
    palinfo q{300, 330, 190, 210, 8, 4, 4, 4}; // beyond the screen: clamped cells
    palgrid(q);
    EXPECT_EQ(px_at(300, 190), 0);
    EXPECT_EQ(px_at(304, 190), 1);
    platform::stop();
}

TEST_F(EditImage, SmallSquareBlockHasNoPreviewButTheZoneStillEnds) {
    // 4 x 4: tiled but neither 8 nor 16 wide; zoom 64 x 48, preview place (264, 24).
    const EditorRun run = run_editor(4, 4,
                                     "at 1 mouse 70 50 1\n"
                                     "at 1.5 mouse 70 50 0\n"
                                     "at 2 mouse 300 12 1\n"
                                     "at 2.5 mouse 300 12 0\n"
                                     "at 3 mouse 266 26 1\n");
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(count_tones(0, " beep"), 2) << "start-up and UNDO each redraw the preview";
    EXPECT_EQ(run.image, run.backup);
    EXPECT_EQ(px_at(265, 25), pixel_of(run.backup, 1, 1)) << "only the copy that UNDO draws";
}
