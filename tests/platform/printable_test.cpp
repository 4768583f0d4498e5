// Messages that quote outside text show its control bytes as escapes.
#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/printable.h"
#include "platform/script.h"

namespace {

// Bytes below 0x20 and 0x7F become uppercase \xNN escapes, except tab, CR and LF, which get their
// letter escapes. Well-formed multibyte UTF-8 passes through unchanged. Invalid sequences, cut-off
// sequences and UTF-8-encoded C1 controls are escaped byte by byte.
TEST(Printable, ControlBytesBecomeEscapesAndTextStays) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain text, 100%!", "plain text, 100%!"},
        {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {std::string("a\0b\a\x7f", 5), "a\\x00b\\x07\\x7F"},
        {"tab\tcr\rlf\n", "tab\\tcr\\rlf\\n"},
        {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x99\x82"},
        {"\xc2\x9b"
         "2J",
         "\\xC2\\x9B2J"}, // the C1 control CSI, UTF-8 encoded
        {"\x9b"
         "2J",
         "\\x9B2J"},                                                    // the same as a bare byte
        {"\xff\xc0\xaf\xed\xa0\x80", "\\xFF\\xC0\\xAF\\xED\\xA0\\x80"}, // not UTF-8
        {"cut \xe2\x80", "cut \\xE2\\x80"},                             // a character cut short
    };
    // The escaped expectation is streamed on failure, so the report itself stays readable.
    for (const auto& c : cases)
        EXPECT_EQ(platform::printable(c.in), c.out) << c.out;
}

TEST(Printable, ScriptErrorsCarryNoControlBytes) {
    const std::string bad[] = {
        "at 1 key \x1b]0;owned\x07\n",
        "\x1b[2Jnonsense\n",
        "at 1 \x9b"
        "31m\n",
    };
    for (const auto& text : bad) {
        try {
            platform::detail::Script s(text, "name\x1b[1m");
            ADD_FAILURE() << "accepted";
        } catch (const platform::PlatformError& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind("name\\x1B[1m:1: ", 0), 0u) << m;
            for (unsigned char ch : m)
                EXPECT_TRUE(ch >= 0x20 && ch != 0x7f && ch < 0x80) << m;
        }
    }
}

} // namespace
