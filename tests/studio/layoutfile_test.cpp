// The strict reader of layout files: the designer's own output is taken
// whole, anything else is refused with the number of the first bad line.
#include "studio/layoutfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using studio::parse_layout;

namespace {

// Reads the named fixture whole and in binary, so the CR of each CRLF line end reaches
// parse_layout unchanged.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(LUMINAR_SOURCE_DIR) + "/tests/tools/fixtures/" + name,
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kHead = "dim ff as fillinfo\r\nfc=getfgd:bc=getbkg\r\n";
const std::string kNoRegion = "bn=-1 \r\nredim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)\r\n"
                              "x0( 0 )= 0 :y0( 0 )= 0 :x1( 0 )= 0 :y1( 0 )= 0 :des$( 0 )=\"" +
                              std::string(16, '\0') + "\"\r\n";

} // namespace

// Labels and the rectangle come back as steps in file order, and regions as a separate list. A
// description keeps its padding spaces up to its 16 characters.
TEST(LayoutFile, ReadsWhatTheDesignerWrote) {
    const auto p = parse_layout(fixture("layout_two_labels.bas"));
    ASSERT_TRUE(p.ok) << p.line << ": " << p.error;
    ASSERT_EQ(p.program.steps.size(), 3u);
    EXPECT_EQ(p.program.steps[0].row, 6);
    EXPECT_EQ(p.program.steps[0].col, 11);
    EXPECT_EQ(p.program.steps[0].text, "Hello");
    EXPECT_EQ(p.program.steps[1].text, "World");
    const auto& r = p.program.steps[2];
    EXPECT_EQ(r.kind, studio::LayoutStep::Kind::rectangle);
    EXPECT_EQ((std::array{r.x0, r.y0, r.x1, r.y1}), (std::array{50, 60, 89, 79}));
    ASSERT_EQ(p.program.regions.size(), 2u);
    EXPECT_EQ(p.program.regions[1].x0, 300);
    EXPECT_EQ(p.program.regions[1].y1, 197);
    EXPECT_EQ(p.program.regions[1].des, "Base            ");

    // With bn=-1 the table row is still read, but no region is returned.
    const auto none = parse_layout(fixture("layout_no_region.bas"));
    ASSERT_TRUE(none.ok) << none.line << ": " << none.error;
    EXPECT_TRUE(none.program.steps.empty());
    EXPECT_TRUE(none.program.regions.empty()) << "bn = -1 has no region to draw";
}

TEST(LayoutFile, LineEndsMayBeLfAlone) {
    std::string text = fixture("layout_two_labels.bas");
    // Removes every CR, so each line ends in LF alone.
    std::erase(text, '\r');
    EXPECT_TRUE(parse_layout(text).ok);
}

TEST(LayoutFile, RefusesEverythingElseWithTheLineNumber) {
    struct Case {
        const char* why;
        std::string text;
        int line;
        const char* error;
    };
    const std::string label = "gprt  6 , 11 ,\"Hello\"\r\n";
    const Case cases[] = {
        {"empty file", "", 1, "file ends before the dim line"},
        {"head missing", "fc=getfgd:bc=getbkg\r\n", 1, "wrong text"},
        {"second head missing", "dim ff as fillinfo\r\n" + label, 2, "wrong text"},
        {"a statement of another kind", kHead + label + "shell \"rm -rf /\"\r\n", 4,
         "not a layout statement"},
        {"a blank line", kHead + "\r\n" + kNoRegion, 3, "not a layout statement"},
        {"no spaces around numbers", kHead + "gprt 6,11,\"x\"\r\n", 3, "no number"},
        {"leading zero", kHead + "gprt  06 , 11 ,\"x\"\r\n", 3, "bad number"},
        {"minus zero", kHead + "gprt -0 , 11 ,\"x\"\r\n", 3, "bad number"},
        {"row out of range", kHead + "gprt  26 , 1 ,\"x\"\r\n", 3, "row 26 not in 1..25"},
        {"column 0", kHead + "gprt  1 , 0 ,\"x\"\r\n", 3, "column 0 not in 1..40"},
        {"huge number", kHead + "gprt  123456 , 1 ,\"x\"\r\n", 3, "bad number"},
        {"label without closing quote", kHead + "gprt  1 , 1 ,\"x\r\n", 3, "closing quote"},
        {"text after the label", kHead + "gprt  1 , 1 ,\"x\":cls\r\n", 3, "extra text"},
        {"control character", kHead + "gprt  1 , 1 ,\"a\tb\"\r\n", 3, "control character"},
        {"label too long", kHead + "gprt  1 , 1 ,\"" + std::string(256, 'a') + "\"\r\n", 3,
         "text too long"},
        {"rectangle off the screen", kHead + "rectangle  0 , 0 , 320 , 10 ,fc,bc,1\r\n", 3,
         "x1 320 not in 0..319"},
        {"rectangle style other than 1", kHead + "rectangle  0 , 0 , 9 , 9 ,fc,bc,2\r\n", 3,
         "wrong text"},
        {"corners out of order", kHead + "rectangle  9 , 0 , 0 , 9 ,fc,bc,1\r\n", 3,
         "corners not in order"},
        {"too many regions", kHead + "bn= 101 \r\n", 3, "bn 101 not in -1..100"},
        {"label after the table began", kHead + "bn= 0 \r\n" + label, 4, "wrong text"},
        {"region index skipped",
         kHead + "bn= 1 \r\nredim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)\r\n" +
             "x0( 1 )= 0 :y0( 1 )= 0 :x1( 1 )= 1 :y1( 1 )= 1 :des$( 1 )=\"abcdefghijklmnop\"\r\n",
         5, "index 1, not 0"},
        {"indices disagree",
         kHead + "bn= 0 \r\nredim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)\r\n" +
             "x0( 0 )= 0 :y0( 1 )= 0 :x1( 0 )= 1 :y1( 0 )= 1 :des$( 0 )=\"abcdefghijklmnop\"\r\n",
         5, "index 1, not 0"},
        {"short description",
         kHead + "bn= 0 \r\nredim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)\r\n" +
             "x0( 0 )= 0 :y0( 0 )= 0 :x1( 0 )= 1 :y1( 0 )= 1 :des$( 0 )=\"short\"\r\n",
         5, "description not 16 long"},
        {"a region missing",
         kHead + "bn= 1 \r\nredim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)\r\n" +
             "x0( 0 )= 0 :y0( 0 )= 0 :x1( 0 )= 1 :y1( 0 )= 1 :des$( 0 )=\"abcdefghijklmnop\"\r\n",
         6, "file ends before region 1"},
        {"a line after the table", kHead + kNoRegion + "cls\r\n", 6, "text after the last region"},
        {"too big", std::string(studio::kLayoutMaxBytes + 1, ' '), 1, "too big"},
    };
    // A refused file also leaves the program empty, so nothing of a half-read file can be drawn.
    for (const Case& c : cases) {
        const auto p = parse_layout(c.text);
        EXPECT_FALSE(p.ok) << c.why;
        EXPECT_EQ(p.line, c.line) << c.why << ": " << p.error;
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.why << ": " << p.error;
        EXPECT_TRUE(p.program.steps.empty() && p.program.regions.empty()) << c.why;
    }
}
