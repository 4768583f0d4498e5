// cellkey and editstr, driven by input scripts.
#include "harness.h"

#include "platform/console.h"
#include "tools/editstr.h"

#include <sstream>

namespace interactive {
namespace {

using EditTest = ToolTest;

// One key a tick, from a list of script key names.
std::string keys(const std::string& names) {
    std::istringstream in(names);
    std::string script, k;
    for (int t = 1; in >> k; ++t)
        script += "at " + std::to_string(t) + " key " + k + "\n";
    return script;
}

struct EditCase {
    const char* text;
    const char* keys;
    const char* result;
    i16 exitcode;
    int tones; // the 100 Hz end-of-field tone
    int beeps;
};

class EditKeys : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKeys, ActsOnEveryKeyOfTheTable) {
    const EditCase c = GetParam();
    start(keys(c.keys));
    std::string text = c.text;
    i16 exitcode = -9;
    luminar::editstr(exitcode, 3, 5, text);
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(exitcode, c.exitcode);
    EXPECT_EQ(traced("tone 100"), c.tones);
    EXPECT_EQ(traced("beep"), c.beeps);
    // The field was printed as it now stands.
    EXPECT_GE(traced(std::string("print 3 5 ") + c.result), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditKeys,
                         ::testing::Values(
                             // Overwrite: the cursor stays on the last character.
                             EditCase{"abc", "x y z w enter", "xyw", 1, 0, 0},
                             EditCase{"abc", "x y z w left Q enter", "xQw", 1, 0, 0},
                             // Insert: the last character drops off; the cursor follows the b.
                             EditCase{"abc", "right ins x enter", "axb", 1, 0, 0},
                             EditCase{"abc", "right ins x Q enter", "axQ", 1, 0, 0},
                             EditCase{"abc", "right right ins x y enter", "aby", 1, 0, 0},
                             // Delete at the end and at the start.
                             EditCase{"abc", "right right del enter", "ab ", 1, 0, 0},
                             EditCase{"abc", "del enter", "bc ", 1, 0, 0},
                             // Ctrl+Left on the c, then the cursor is on the first character.
                             EditCase{"abc", "right right ctrl+left Z enter", "Z  ", 1, 0, 0},
                             EditCase{"abc", "right ctrl+right enter", "a  ", 1, 0, 0},
                             // Moves: Backspace deletes nothing; Ctrl+D right, Ctrl+S left.
                             EditCase{"abc", "right backspace Q enter", "Qbc", 1, 0, 0},
                             EditCase{"abc", "ctrl+d ctrl+d ctrl+s Q enter", "aQc", 1, 0, 0},
                             // The ends of the field sound the tone and change nothing.
                             EditCase{"abc", "left backspace enter", "abc", 1, 2, 0},
                             EditCase{"abc", "right right right ctrl+d Q enter", "abQ", 1, 2, 0},
                             // Characters after z, and keys of no meaning, ring the bell.
                             EditCase{"abc", "{ ~ | f1 tab enter", "abc", 1, 0, 5},
                             EditCase{"abc", "space ! pgdn", " !c", 1, 0, 0},
                             // The four ways to leave.
                             EditCase{"abc", "pgup", "abc", 2, 0, 0},
                             EditCase{"abc", "esc", "abc", 3, 0, 0},
                             EditCase{"abc", "ctrl+end", "abc", 4, 0, 0},
                             // Leaving with Esc keeps the edits.
                             EditCase{"abc", "q esc", "qbc", 3, 0, 0}));

TEST_F(EditTest, TheRightButtonLeavesWithCode3) {
    start("at 1 key k\nat 2 mouse 10 10 2\n");
    std::string text = "abc";
    i16 exitcode = 0;
    luminar::editstr(exitcode, 1, 1, text);
    EXPECT_EQ(exitcode, 3);
    EXPECT_EQ(text, "kbc");
}

TEST_F(EditTest, TheTextCursorGoesBackWhereItWas) {
    start("at 1 key x\nat 2 key enter\n");
    platform::locate(12, 6);
    platform::cursor_visible(true);
    std::string text = "hello";
    i16 exitcode = 0;
    luminar::editstr(exitcode, 20, 30, text);
    EXPECT_EQ(platform::csrlin(), 12);
    EXPECT_EQ(platform::pos(), 6);
    EXPECT_EQ(text, "xello");
}

TEST_F(EditTest, AnEmptyTextIsRefusedWithTheBell) {
    start("");
    std::string text;
    i16 exitcode = 7;
    luminar::editstr(exitcode, 1, 1, text);
    EXPECT_EQ(exitcode, 0);
    EXPECT_EQ(traced("beep"), 1);
}

TEST_F(EditTest, CellkeyInvertsTheCellWhileItWaits) {
    const std::string shot = shotfile("cell");
    start("at 1 shot " + shot + "\nat 2 key enter\n");
    pattern();
    const screenbytes before = snapshot();
    luminar::setmode(2);
    EXPECT_EQ(luminar::cellkey(2, 3, 16, 16), "\r");
    EXPECT_EQ(luminar::getmode(), 2);
    EXPECT_EQ(differing(before, snapshot()), 0);
    const screenbytes mid = readshot(shot);
    EXPECT_EQ(differing(before, mid), 16 * 16);
    for (int y = 16; y <= 31; ++y)
        for (int x = 32; x <= 47; ++x)
            ASSERT_EQ(at(mid, x, y), at(before, x, y) ^ 7);
}

TEST_F(EditTest, CellkeyReturnsExtendedKeysAndTakesOtherButtonsAsEsc) {
    start("at 1 key f5\nat 2 mouse 0 0 1\nat 3 mouse 0 0 4\n");
    EXPECT_EQ(luminar::cellkey(1, 1, 8, 8), std::string("\0\x3f", 2));
    EXPECT_EQ(luminar::cellkey(1, 1, 8, 8), "\x1b"); // the left button is not taken
}

} // namespace
} // namespace interactive
