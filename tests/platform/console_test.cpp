// Console: number forms, "#" formats, printing, wrapping and scrolling.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/internal.h"
#include "platform/session.h"

namespace {

class Console : public ::testing::Test {
  protected:
    // Each test starts a headless session in graphics mode with no input script.
    void SetUp() override {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        platform::set_graphics_mode();
    }
    void TearDown() override { platform::stop(); }
    // The colour of text cell (row, col)'s top-left pixel block as a whole:
    // true when any pixel of the cell is not 0.
    static bool cell_inked(int row, int col) {
        const std::uint8_t* s = platform::screen();
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (s[(col - 1) * 8 + c + 320 * ((row - 1) * 8 + r)]) return true;
        return false;
    }
};

TEST_F(Console, NumberForm) {
    struct Case {
        double v;
        const char* s;
    } cases[] = {
        {0, " 0 "},
        {5, " 5 "},
        {-5, "-5 "},
        {32767, " 32767 "},
        {-32768, "-32768 "},
        {0.5, " .5 "},
        {-0.25, "-.25 "},
        {1.5, " 1.5 "},
        {123456789, " 123456789 "},
        {1.0 / 3, " .3333333 "},
        {2.0 / 3, " .6666667 "},
        {12345.678, " 12345.68 "},
        {1e-9 + 0.0, " 1E-09 "},
        {123456789.5, " 1.234568E+08 "},
    };
    // number_form puts a space or '-' before the number and a space after it, drops the zero
    // before the point and rounds to seven significant digits (2/3 gives .6666667). Whole numbers
    // print in full, while non-whole values that need more digits switch to E form with a
    // two-digit exponent.
    for (const auto& c : cases)
        EXPECT_EQ(platform::number_form(c.v), c.s) << c.v;
}

TEST_F(Console, FormatUsing) {
    struct Case {
        const char* fmt;
        std::initializer_list<double> v;
        const char* s;
    } cases[] = {
        {"Impacted:### Intercepted:###", {3, 21}, "Impacted:  3 Intercepted: 21"},
        {"## x ##", {320, 200}, "%320 x %200"},
        {"######### bytes used", {12345}, "    12345 bytes used"},
        {"###", {-5}, " -5"},
        {"##", {-15}, "%-15"},
        {"###", {2.5}, "  3"},
        {"##.##", {3.14159}, " 3.14"},
        {"no fields", {1}, "no fields"},
        {"# and #", {1}, "1 and "},
        {"[##]", {1, 2}, "[ 1][ 2]"},
        {"#", {-1e300}, "%-1E+300"},
    };
    // Each run of '#' is a field that right-aligns the rounded value, with the sign counted in the
    // width. A value too wide gets a '%' and then prints in full. The format repeats while values
    // remain, and output stops at the first field with no value left.
    for (const auto& c : cases)
        EXPECT_EQ(platform::format_using(c.fmt, c.v), c.s) << c.fmt;
}

TEST_F(Console, PrintTracesRowColumnAndMovesTheCursor) {
    platform::locate(3, 5);
    // Without a line end the cursor stays on row 3 and moves to column 5 + 5 = 10.
    platform::print("Hello", false);
    EXPECT_EQ(platform::csrlin(), 3);
    EXPECT_EQ(platform::pos(), 10);
    platform::print(" world");
    EXPECT_EQ(platform::csrlin(), 4);
    EXPECT_EQ(platform::pos(), 1);
    const auto& t = platform::trace_lines();
    ASSERT_GE(t.size(), 2u);
    // Each print traces the row and column where it began, then the text.
    EXPECT_NE(t[t.size() - 2].find(" print 3 5 Hello"), std::string::npos);
    EXPECT_NE(t.back().find(" print 3 10  world"), std::string::npos);
    EXPECT_TRUE(cell_inked(3, 5));
    EXPECT_FALSE(cell_inked(3, 4));
    EXPECT_EQ(platform::text_color(), 15);
    // Out-of-range positions are clamped to row 25 and column 1.
    platform::locate(99, -4);
    EXPECT_EQ(platform::csrlin(), 25);
    EXPECT_EQ(platform::pos(), 1);
}

TEST_F(Console, FullRowWrapsOnlyWhenMoreFollows) {
    platform::locate(2, 1);
    platform::print(std::string(40, 'x'), false);
    EXPECT_EQ(platform::csrlin(), 2);
    // The cursor sits on column 40 rather than 41, and the wrap waits for the next character.
    EXPECT_EQ(platform::pos(), 40);
    platform::print("y", false); // wraps now
    EXPECT_EQ(platform::csrlin(), 3);
    EXPECT_EQ(platform::pos(), 2);
    platform::locate(5, 1);
    // Because the wrap is held back, the line end after 40 characters moves down just one row.
    platform::print(std::string(40, 'x')); // a full line and its end take one row
    EXPECT_EQ(platform::csrlin(), 6);
    EXPECT_EQ(platform::pos(), 1);
}

TEST_F(Console, LineEndOnTheLastRowScrollsUp) {
    std::uint8_t* s = platform::screen();
    s[5 + 320 * 20] = 77; // in text row 3
    s[5 + 320 * 2] = 66;  // in text row 1: scrolled off
    platform::locate(25, 1);
    platform::color(9);
    // A line end on row 25 scrolls the screen up by one 8-pixel text row, so y 20 moves to y 12
    // and text row 1 is dropped.
    platform::print("bottom");
    EXPECT_EQ(platform::csrlin(), 25);
    EXPECT_EQ(s[5 + 320 * 12], 77);
    EXPECT_EQ(s[5 + 320 * 20], 0);
    EXPECT_TRUE(cell_inked(24, 1)); // the text moved up with the rest
    EXPECT_FALSE(cell_inked(25, 1));
    for (int i = 0; i < 320 * 8; ++i)
        ASSERT_NE(s[i], 66);
    // The wrap of a full bottom row scrolls too.
    platform::locate(25, 1);
    // The 41st character wraps on the bottom row and scrolls, so the first 40 end up on row 24 and
    // the 'z' goes to row 25, column 1.
    platform::print(std::string(41, 'z'), false);
    EXPECT_EQ(platform::csrlin(), 25);
    EXPECT_EQ(platform::pos(), 2);
    EXPECT_TRUE(cell_inked(24, 40));
}

TEST_F(Console, ClsClearsAndHomes) {
    platform::locate(10, 10);
    platform::print("text");
    platform::cls();
    EXPECT_EQ(platform::csrlin(), 1);
    EXPECT_EQ(platform::pos(), 1);
    for (int i = 0; i < platform::kScreenBytes; ++i)
        ASSERT_EQ(platform::screen()[i], 0);
    // cls zeroes every byte, puts the cursor on row 1, column 1, and traces the call.
    EXPECT_NE(platform::trace_lines().back().find(" cls"), std::string::npos);
}

TEST_F(Console, InputLineEditsAndEchoes) {
    platform::Options o;
    o.headless = true;
    o.script_text = "at 1 type zz\nat 1.5 key esc\nat 1.6 key up\n"
                    "at 2 type abx\nat 2 key backspace\nat 3 key c\nat 4 key enter\n";
    // A second start replaces the fixture's session with one that carries this script.
    platform::start(o);
    platform::set_graphics_mode();
    platform::locate(4, 1);
    // Esc drops the typed "zz", up has no effect and backspace removes the 'x', which leaves
    // "abc".
    EXPECT_EQ(platform::input_line(), "abc");
    EXPECT_FALSE(platform::detail::session().console.cursor_visible);
    EXPECT_EQ(platform::csrlin(), 5);
    // Only the three kept characters leave ink, so column 4 stays clear after the erasures.
    EXPECT_TRUE(cell_inked(4, 3));
    EXPECT_FALSE(cell_inked(4, 4));
}

TEST_F(Console, BeepIsAQuarterSecondTone) {
    platform::beep();
    EXPECT_NE(platform::trace_lines().back().find(" beep"), std::string::npos);
    platform::detail::tone_untraced(0, 0); // waits for the beep to end
    // The session clock moves by exactly 0.25 s, checked to within 1e-9.
    EXPECT_NEAR(platform::elapsed_seconds(), 0.25, 1e-9);
}

} // namespace
