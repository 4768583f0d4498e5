// The layout designer driven by input scripts: the written source file is
// compared byte for byte with fixtures written by hand from the format.
#include "tools/layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/display.h"
#include "platform/session.h"
#include "tempdir.h"

using namespace luminar;

namespace {

// Binary mode keeps every byte, including "\r\n" line ends, so the byte-for-byte fixture
// comparisons see exactly what was written.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Fixtures are read from the source tree by an absolute path, so the change of current directory
// in run does not affect them.
std::string fixture(const std::string& name) {
    return read_file(std::string(LUMINAR_SOURCE_DIR) + "/tests/tools/fixtures/" + name);
}

// Counts the session's trace lines that end with the given text; the tests pass " beep" to count
// bell rings.
int count_in_trace(const std::string& what) {
    int n = 0;
    for (const auto& l : platform::trace_lines())
        if (l.ends_with(what)) ++n;
    return n;
}

// Each test gets a fresh TempDir. TearDown stops the session first; afterwards the TempDir
// destructor restores the old current directory and removes the scratch files.
class Layout : public ::testing::Test {
  protected:
    // Runs layout in the scratch directory (the file name is relative).
    void run(const std::string& script, std::vector<regioninfo>& regions) {
        // The file name typed in the script is relative, so the written file lands in the scratch
        // directory.
        std::filesystem::current_path(t.path());
        platform::Options o;
        o.headless = true;
        o.script_text = "idle 5\n" + script;
        platform::start(o);
        platform::set_graphics_mode();
        reset_drawinfo();
        i16 status = 0, buttons = 0;
        // status and buttons only receive the reset's results; the tests do not check them.
        mreset(status, buttons);
        // A line of colour 9 under the prompt lets the tests check that the layout puts back what
        // its prompt covered.
        gline(0, 195, 319, 195, 9); // something on the prompt row
        layout(regions);
    }
    void TearDown() override { platform::stop(); }

    // Directory order is unspecified, so the tests compare this list only to a single name or to
    // an empty list.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(t.path()))
            names.push_back(e.path().filename().string());
        return names;
    }

    testutil::TempDir t;
};

} // namespace

TEST_F(Layout, TwoLabelsOneRectangleTwoRegions) {
    // The vector starts larger than needed, so the size check below shows that layout resizes it
    // to the regions drawn.
    std::vector<regioninfo> regions(3);
    run(
        // File name, then phase 1: two labels; the double quote is refused.
        "at 1 type out.bas\n"
        "at 2 key enter\n"
        "at 3 mouse 80 40 1\n"
        "at 3.5 mouse 80 40 0\n"
        "at 4 type Hello\n"
        "at 5 key enter\n"
        "at 6 mouse 8 16 1\n"
        "at 6.5 mouse 8 16 0\n"
        "at 7 type Wo\"rld\n"
        "at 8 key enter\n"
        "at 9 mouse 8 16 2\n"
        "at 9.5 mouse 100 100 0\n"
        // Phase 2: move the box to (50, 60), size it to 40 x 20, accept, end.
        "at 10 mouse 50 60 0\n"
        "at 10.5 mouse 50 60 2\n"
        "at 10.7 mouse 89 79 2\n"
        "at 10.9 mouse 50 60 0\n"
        "at 11 mouse 50 60 1\n"
        "at 11.5 mouse 50 60 0\n"
        "at 12 mouse 50 60 3\n"
        "at 12.5 mouse 50 60 0\n"
        // Phase 3: two regions of 8 x 8 (the size starts again); the first
        // description holds a double quote and is edited again.
        "at 13 mouse 10 20 0\n"
        "at 13.5 mouse 10 20 1\n"
        "at 14 mouse 10 20 0\n"
        "at 15 type Sh\"ip\n"
        "at 16 key enter\n"
        "at 16.5 key right\n"
        "at 16.6 key right\n"
        "at 16.7 key del\n"
        "at 16.8 key enter\n"
        "at 17 mouse 300 190 0\n"
        "at 17.5 mouse 300 190 1\n"
        "at 18 mouse 300 190 0\n"
        "at 19 type Base\n"
        "at 20 key enter\n"
        "at 21 mouse 300 190 3\n"
        "at 21.5 mouse 300 190 0\n"
        // The closing click.
        "at 23 mouse 0 0 1\n",
        regions);
    EXPECT_EQ(read_file(t / "out.bas"), fixture("layout_two_labels.bas"));
    EXPECT_EQ(files(), std::vector<std::string>{"out.bas"}) << "no temporary file is left";
    // Each double quote typed (one in a label, one in a description) rings the bell once and is
    // left out of the text.
    EXPECT_EQ(count_in_trace(" beep"), 2) << "one for each refused double quote";

    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].id, 0);
    EXPECT_EQ(regions[0].x0, 10);
    EXPECT_EQ(regions[0].y0, 20);
    // A region is 8 x 8 from its click point, both corners included: 10 + 7 = 17 and 20 + 7 = 27.
    EXPECT_EQ(regions[0].x1, 17);
    EXPECT_EQ(regions[0].y1, 27);
    // Descriptions are padded with spaces to 16 characters.
    EXPECT_EQ(regions[0].text(), "Ship            ");
    EXPECT_EQ(regions[1].id, 1);
    EXPECT_EQ(regions[1].x0, 300);
    // 190 + 7 = 197, still inside the 200-row screen.
    EXPECT_EQ(regions[1].y1, 197);
    EXPECT_EQ(regions[1].text(), "Base            ");
    for (const auto& r : regions) {
        EXPECT_EQ(r.reserved, 0);
        EXPECT_EQ(r.spare, (std::array<std::uint8_t, 4>{}));
    }
    // The screen is clear at the end.
    const std::uint8_t* s = platform::screen();
    // Every pixel must be 0, including the line that run drew on row 195.
    EXPECT_TRUE(std::all_of(s, s + platform::kScreenBytes, [](std::uint8_t p) { return p == 0; }));
}

TEST_F(Layout, NoRegionGivesTheEmptyTable) {
    std::vector<regioninfo> regions(5);
    run("at 1 type none.bas\n"
        "at 2 key enter\n"
        "at 3 mouse 10 10 2\n"
        "at 3.5 mouse 10 10 0\n"
        "at 4 mouse 10 10 3\n"
        "at 4.5 mouse 10 10 0\n"
        "at 5 mouse 10 10 3\n"
        "at 5.5 mouse 10 10 0\n"
        "at 6 mouse 10 10 2\n",
        regions);
    EXPECT_EQ(read_file(t / "none.bas"), fixture("layout_no_region.bas"));
    // With no region the table still holds one entry, with zero fields, instead of being empty.
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].id, 0);
    EXPECT_EQ(regions[0].x1, 0);
    EXPECT_EQ(regions[0].des, (std::array<char, 16>{}));
}

TEST_F(Layout, BlankFileNameWritesNothing) {
    std::vector<regioninfo> regions(2);
    regions[1].id = 42;
    // Only enter is pressed, so the file name stays blank: no file is written and the region
    // vector keeps its size and contents.
    run("at 2 key enter\n", regions);
    EXPECT_TRUE(files().empty());
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[1].id, 42);
    const std::uint8_t* s = platform::screen();
    // The whole of row 195 must be colour 9 again, as run drew it.
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(s[x + 320 * 195], 9) << "the prompt strip is put back";
    // Row 196 was blank before the prompt, so a zero here shows the prompt text is gone.
    EXPECT_EQ(s[104 + 320 * 196], 0) << "and the prompt with it";
}

TEST_F(Layout, TheHundredAndFirstRegionEndsThePhaseAndCornerLabels) {
    std::string script = "at 1 type full.bas\n"
                         "at 2 key enter\n"
                         "at 3 mouse 319 199 1\n"
                         "at 3.5 mouse 319 199 0\n"
                         "at 4 type X\n"
                         "at 5 key enter\n"
                         "at 6 mouse 0 0 3\n"
                         "at 6.5 mouse 0 0 0\n"
                         "at 7 mouse 0 0 3\n"
                         "at 7.5 mouse 0 0 0\n";
    double t0 = 8;
    // Region i is clicked at (3i, i) and accepted with an empty description. The last one, i =
    // 100, sits at (300, 100), so x1 = 307 and y1 = 107.
    for (int i = 0; i < 101; ++i, t0 += 1) {
        const std::string at = std::to_string(3 * i) + " " + std::to_string(i);
        script += "at " + std::to_string(t0) + " mouse " + at + " 0\n";
        script += "at " + std::to_string(t0 + 0.3) + " mouse " + at + " 1\n";
        script += "at " + std::to_string(t0 + 0.5) + " mouse " + at + " 0\n";
        script += "at " + std::to_string(t0 + 0.7) + " key enter\n";
    }
    // No click ends phase 3; the next click is the closing one.
    script += "at " + std::to_string(t0 + 1) + " mouse 5 5 1\n";
    std::vector<regioninfo> regions;
    run(script, regions);
    // The 101st accepted region ends the phase by itself, which is why the script has no click to
    // end phase 3.
    ASSERT_EQ(regions.size(), 101u);
    EXPECT_EQ(regions[100].id, 100);
    EXPECT_EQ(regions[100].x0, 300);
    EXPECT_EQ(regions[100].y1, 107);
    EXPECT_EQ(regions[100].text(), std::string(16, ' '));

    const std::string out = read_file(t / "full.bas");
    // The label clicked at (319, 199) appears as gprt 25, 40, that is 199 / 8 + 1 and 319 / 8 + 1.
    // bn = 100 equals the index of the last region.
    EXPECT_NE(out.find("\r\ngprt  25 , 40 ,\"X\"\r\nbn= 100 \r\n"), std::string::npos);
    EXPECT_TRUE(out.ends_with("\r\nx0( 100 )= 300 :y0( 100 )= 100 :x1( 100 )= 307 :y1( 100 )= "
                              "107 :des$( 100 )=\"                \"\r\n"));
    // The 101 term counts one line per region, like the last line checked above.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2 + 1 + 2 + 101);
}

TEST_F(Layout, ButtonOtherThanLeftHeldOnEntryToPhaseOneRingsTheBellOnce) {
    std::vector<regioninfo> regions;
    // The button value 2 is held from the same moment the file name is accepted. The bell must
    // ring only once while it stays held.
    run("at 1 type b.bas\n"
        "at 2 key enter\n"
        "at 2 mouse 0 0 2\n"
        "at 3 mouse 0 0 0\n"
        "at 4 mouse 0 0 3\n"
        "at 4.5 mouse 0 0 0\n"
        "at 5 mouse 0 0 3\n"
        "at 5.5 mouse 0 0 0\n"
        "at 6 mouse 0 0 1\n",
        regions);
    EXPECT_EQ(count_in_trace(" beep"), 1);
    // The written bytes match the no-region fixture even though the file name differs, so the file
    // name does not appear in the output.
    EXPECT_EQ(read_file(t / "b.bas"), fixture("layout_no_region.bas"));
}
