// The PC keyboard codes shared by the script names and both backends:
// function keys with their shifts, Alt with letters, and the decoding of
// typed text into the PC character set, malformed text included.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc_keys.h"
#include "platform/sdl/sdl_keys.h"

namespace {

using namespace platform::detail;

// Builds a two-byte extended key code: a zero byte followed by the scan code.
std::string ext(int scan) {
    return std::string{'\0', static_cast<char>(scan)};
}

// The expected codes give the layout: plain F1 is 59, shifted F keys start at 84, Ctrl at 94 and
// Alt at 104, so Shift+F10 is 84 + 9 = 93. F11 is 133, and 139 with all three held. Numbers
// outside 1 to 11 give an empty string.
TEST(PcKeys, FunctionKeysTakeTheStrongestShift) {
    EXPECT_EQ(function_key(1, false, false, false), ext(59));
    EXPECT_EQ(function_key(10, true, false, false), ext(93));
    EXPECT_EQ(function_key(2, true, true, false), ext(95)) << "Ctrl over Shift";
    EXPECT_EQ(function_key(3, true, true, true), ext(106)) << "Alt over both";
    EXPECT_EQ(function_key(11, false, false, false), ext(133));
    EXPECT_EQ(function_key(11, true, true, true), ext(139));
    EXPECT_EQ(function_key(0, false, false, false), "");
    EXPECT_EQ(function_key(12, false, false, false), "");
    EXPECT_EQ(navigation_key(NavKey::Up, true), ext(141));
    EXPECT_EQ(navigation_key(NavKey::Delete, true), ext(83)) << "Ctrl changes nothing here";
}

// Every lowercase letter must round-trip through its Alt scan code. Uppercase letters and non-Alt
// scans map to 0. Alt digits start at 120 for 1, and 0 comes last at 129.
TEST(PcKeys, AltLettersAndDigitsGoBothWays) {
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(alt_scan_letter(alt_letter_scan(c)), c) << c;
    EXPECT_EQ(alt_letter_scan('q'), 16);
    EXPECT_EQ(alt_letter_scan('A'), 0);
    EXPECT_EQ(alt_scan_letter(59), 0);
    EXPECT_EQ(alt_digit_scan(1), 120);
    EXPECT_EQ(alt_digit_scan(0), 129);
}

TEST(PcKeys, TypedTextBecomesThePcCharacterSet) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string dos;
    };
    const Case cases[] = {
        {"ASCII as it is", "Hi!", "Hi!"},
        {"accented letters by their codes", "\xC3\x87\xC3\xA9", "\x80\x82"},
        {"the last of the upper half", "\xC2\xBB", "\xAF"},
        {"a three-byte sign", "\xE2\x82\xA7", "\x9E"},
        {"characters the set lacks are dropped", "\xE2\x82\xAC" "a\xF0\x9F\x98\x80", "a"},
        {"control characters are dropped", "\t\x7F" "b", "b"},
        {"a stray continuation byte is passed over", "\x87x", "x"},
        {"a cut-off character types nothing", "x\xE3\x87", "x"},
        {"a broken character does not swallow the next",
         "\xE3\x87" "y", "y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos_text(c.utf8.c_str()), c.dos) << c.what;
    // cp starts at 1 so the check shows that empty input writes 0 into it. The return value is the
    // number of bytes consumed, which is 4 here, leaving the 'z' unread.
    char32_t cp = 1;
    EXPECT_EQ(utf8_decode("", cp), 0u);
    EXPECT_EQ(cp, 0u);
    EXPECT_EQ(utf8_decode("\xF0\x9F\x98\x80z", cp), 4u);
    EXPECT_EQ(cp, 0x1F600u);
}

} // namespace
