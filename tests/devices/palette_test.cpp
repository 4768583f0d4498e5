// Palette services and the palette tools over the headless colour table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "session_fixture.h"

namespace {

using luminar::i16;
using namespace devices_test;

// A table in which every entry has its own colour: red = index AND 63,
// green = index / 64, blue = 63 - red.
std::string distinct_table() {
    // 256 entries of red, green and blue, each in 0..63; entry 65 is (1, 1, 62). Red and green
    // together hold the whole index, so no two entries match.
    std::string pal(768, '\0');
    for (int i = 0; i < 256; ++i) {
        pal[3 * i] = static_cast<char>(i & 63);
        pal[3 * i + 1] = static_cast<char>(i >> 6);
        pal[3 * i + 2] = static_cast<char>(63 - (i & 63));
    }
    return pal;
}

// Reads the live table; getpal fills only a string of exactly 768 bytes.
std::string table() {
    std::string pal(768, '\0');
    luminar::getpal(pal);
    return pal;
}

std::string entry(const std::string& pal, int i) {
    return pal.substr(3 * i, 3);
}

// The whole-table writes in the trace ("dacw 0 256 <hex>"), with their times.
struct TableWrite {
    double seconds;
    std::string pal;
};
// The text before the marker is the time in seconds. The rest must be exactly 1536 hex digits, two
// per byte, or the line is skipped.
std::vector<TableWrite> table_writes() {
    std::vector<TableWrite> out;
    for (const std::string& line : platform::trace_lines()) {
        const auto at = line.find(" dacw 0 256 ");
        if (at == std::string::npos) continue;
        // 12 is the length of " dacw 0 256 ".
        const std::string hex = line.substr(at + 12);
        if (hex.size() != 1536) continue;
        std::string pal(768, '\0');
        for (int i = 0; i < 768; ++i)
            pal[i] = static_cast<char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
        out.push_back({std::stod(line.substr(0, at)), pal});
    }
    return out;
}

class Palette : public Session {};

// setrgb keeps the low 8 bits of the index and the low 6 of each colour: index 257 is entry 1, red
// 70 is 6, green 64 is 0 and blue -1 is 63. getrgb masks the index the same way, so entry + 512
// reads that entry back.
TEST_F(Palette, SetrgbAndGetrgbKeepTheLowBits) {
    start_session();
    struct Case {
        i16 index, red, green, blue;
        int entry;
        i16 r, g, b;
    };
    for (Case c : {Case{257, 70, 64, -1, 1, 6, 0, 63}, Case{-1, 63, 1, 2, 255, 63, 1, 2},
                   Case{256, 128, 127, 65, 0, 0, 63, 1}, Case{-32768, 5, 6, 7, 0, 5, 6, 7}}) {
        luminar::setrgb(c.index, c.red, c.green, c.blue);
        std::uint8_t r = 0, g = 0, b = 0;
        // Reads the platform table directly, not through the library.
        platform::dac_get(c.entry, r, g, b);
        EXPECT_EQ(r, c.r) << "index " << c.index;
        EXPECT_EQ(g, c.g) << "index " << c.index;
        EXPECT_EQ(b, c.b) << "index " << c.index;
        i16 gr = -1, gg = -1, gb = -1;
        luminar::getrgb(static_cast<i16>(c.entry + 512), gr, gg, gb);
        EXPECT_EQ(gr, c.r);
        EXPECT_EQ(gg, c.g);
        EXPECT_EQ(gb, c.b);
    }
}

TEST_F(Palette, GetpalFillsOnlyAWholeTableString) {
    start_session();
    luminar::setpal(distinct_table());
    // Empty, one-entry, one-short and one-long strings must all come back untouched.
    for (std::size_t size : {0u, 3u, 767u, 769u}) {
        std::string pal(size, 'x');
        luminar::getpal(pal);
        EXPECT_EQ(pal, std::string(size, 'x')) << "length " << size;
    }
    EXPECT_EQ(table(), distinct_table());
}

// setpal waits for the next refresh even when the wrong length means it writes nothing.
TEST_F(Palette, SetpalWaitsForTheRetraceWhateverTheLength) {
    start_session();
    const std::string before = table();
    for (std::size_t size : {0u, 767u, 769u}) {
        const double t0 = platform::elapsed_seconds();
        luminar::setpal(std::string(size, '\x3f'));
        // Elapsed time times the refresh rate is a frame count; being within 1e-6 of a whole
        // number means the wait ended on a refresh.
        const double frames = platform::elapsed_seconds() * platform::kRefreshHz;
        EXPECT_GT(platform::elapsed_seconds(), t0) << "length " << size;
        EXPECT_NEAR(frames, std::round(frames), 1e-6) << "at a refresh boundary";
        EXPECT_EQ(table(), before) << "length " << size;
    }
    // The bytes go to the table unmasked; it keeps their low 6 bits.
    std::string pal = distinct_table();
    // 0x7F has bit 6 set, and the table keeps only 63.
    pal[0] = '\x7f';
    luminar::setpal(pal);
    EXPECT_EQ(table()[0], 63);
}

TEST_F(Palette, GreypalTurnsEveryEntryGrey) {
    start_session();
    luminar::setpal(distinct_table());
    // Entry 0 is pure red and entry 255 pure green, so their greys show the weights.
    luminar::setrgb(i16{0}, i16{63}, i16{0}, i16{0});
    luminar::setrgb(i16{255}, i16{0}, i16{63}, i16{0});
    luminar::greypal();
    const std::string pal = table();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(pal[3 * i], pal[3 * i + 1]) << "entry " << i;
        EXPECT_EQ(pal[3 * i], pal[3 * i + 2]) << "entry " << i;
    }
    EXPECT_LT(pal[0], pal[3 * 255]) << "green weighs more than red";
}

// palstep: each (entry, entry whose old colour it gets); every other entry
// keeps its colour.
TEST_F(Palette, PalstepRotatesTheBandByOneEntry) {
    // The band runs from the lower to the higher of fgd and bgd, in either order, and turns one
    // step: each entry takes the old colour of the entry below, and the lowest takes the
    // highest's. Equal ends widen it to that entry and the next, so 10,10 swaps 10 and 11 and
    // 255,255 turns the whole table.
    struct Case {
        i16 fgd, bgd;
        std::vector<std::pair<int, int>> moves;
    };
    std::vector<std::pair<int, int>> whole;
    // Whole-table turn: entry i takes entry i - 1, so entry 0 takes entry 255.
    for (int i = 0; i < 256; ++i)
        whole.emplace_back(i, (i + 255) % 256);
    const std::vector<Case> cases = {
        {10, 10, {{10, 11}, {11, 10}}},
        {0, 0, {{0, 1}, {1, 0}}},
        {255, 255, whole},
        {20, 16, {{16, 20}, {17, 16}, {18, 17}, {19, 18}, {20, 19}}},
        {16, 20, {{16, 20}, {17, 16}, {18, 17}, {19, 18}, {20, 19}}},
        {254, 255, {{254, 255}, {255, 254}}},
        {0, 255, whole},
    };
    for (const Case& c : cases) {
        start_session();
        luminar::setfgd(c.fgd);
        luminar::setbkg(c.bgd);
        const std::string old = distinct_table();
        luminar::setpal(old);
        luminar::palstep();
        std::string expected = old;
        for (auto [to, from] : c.moves)
            expected.replace(3 * to, 3, entry(old, from));
        const std::string now = table();
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(entry(now, i), entry(expected, i))
                << "fgd " << c.fgd << " bgd " << c.bgd << " entry " << i;
        // palstep changes only the table, not the colours that choose the band.
        EXPECT_EQ(luminar::getfgd(), c.fgd & 255) << "the colours stay";
        EXPECT_EQ(luminar::getbkg(), c.bgd & 255);
    }
}

// Unlike palstep, palcycle treats equal ends as a one-entry band, so every write repeats the
// original table.
TEST_F(Palette, PalcycleWithOneEntryBandShowsTheTableUnchangedAndRestoresIt) {
    start_session("at 2 key x\n");
    luminar::setfgd(40);
    luminar::setbkg(40);
    const std::string old = distinct_table();
    luminar::setpal(old);
    const std::size_t first = table_writes().size();
    luminar::palcycle();
    const auto writes = table_writes();
    // Several frames must be written before the key at tick 2.
    ASSERT_GT(writes.size(), first + 2);
    for (std::size_t i = first; i < writes.size(); ++i)
        EXPECT_EQ(writes[i].pal, old);
    EXPECT_EQ(table(), old);
    EXPECT_GE(ticks(), 2.0);
    // palcycle takes the key that stops it, so nothing is left to read.
    EXPECT_EQ(platform::inkey(), "") << "the key that stopped it was taken";
}

// With ends 16 and 20 the band is entries 16..20, bytes 48..62 of the table.
TEST_F(Palette, PalcycleRotatesOncePerRefreshUntilAKeyThenRestores) {
    start_session("at 2 key space\n");
    luminar::setfgd(20);
    luminar::setbkg(16);
    const std::string old = distinct_table();
    luminar::setpal(old);
    const std::size_t first = table_writes().size();
    luminar::palcycle();
    const auto writes = table_writes();
    ASSERT_GT(writes.size(), first + 3);
    // Every write but the last shows the band turned one step further.
    std::string expected = old;
    for (std::size_t i = first; i + 1 < writes.size(); ++i) {
        std::string band = expected.substr(48, 15);
        // Moves entry 20's three bytes to the front of the band, the same turn palstep makes.
        expected.replace(48, 15, band.substr(12) + band.substr(0, 12));
        EXPECT_EQ(writes[i].pal, expected) << "step " << i - first + 1;
        if (i > first) {
            // Consecutive writes are one refresh apart, to within 1 ms.
            EXPECT_NEAR(writes[i].seconds - writes[i - 1].seconds, 1.0 / platform::kRefreshHz,
                        1e-3);
        }
    }
    EXPECT_EQ(writes.back().pal, old);
    EXPECT_EQ(table(), old);
    // Two ticks at 70 refreshes a second: about 7 or 8 steps.
    const auto steps = writes.size() - first - 1;
    EXPECT_GE(steps, 7u);
    EXPECT_LE(steps, 9u);
}

// The click that starts the tool does not stop it: it first waits for the
// buttons to be up, then stops at the next button.
TEST_F(Palette, PalcycleWaitsForTheStartingClickThenStopsOnAButton) {
    // Left held from tick 0, released at tick 2, right pressed at tick 4.
    start_session("at 0 mouse 10 10 1\nat 2 mouse 10 10 0\nat 4 mouse 10 10 2\n");
    luminar::setfgd(1);
    luminar::setbkg(200);
    const std::string old = distinct_table();
    luminar::setpal(old);
    i16 b = 0, x = 0, y = 0;
    luminar::mget(b, x, y);
    ASSERT_EQ(b, 1);
    luminar::palcycle();
    // palcycle stops within half a tick of the tick-4 press, not at the tick-2 release.
    EXPECT_GE(ticks(), 4.0);
    EXPECT_LT(ticks(), 4.5);
    EXPECT_EQ(table(), old);
}

TEST_F(Palette, PalcycleWithoutAMouseStopsOnAKey) {
    // With no driver, only the key at tick 1 can stop it.
    start_session("mouse none\nat 1 key esc\n");
    luminar::setfgd(0);
    luminar::setbkg(255);
    const std::string old = distinct_table();
    luminar::setpal(old);
    luminar::palcycle();
    EXPECT_GE(ticks(), 1.0);
    EXPECT_EQ(table(), old);
}

TEST_F(Palette, PalcycleRestoresTheTableWhenTheSessionEndsUnderIt) {
    start_session("at 2 quit\n");
    luminar::setfgd(16);
    luminar::setbkg(20);
    const std::string old = distinct_table();
    luminar::setpal(old);
    // The scripted quit throws from inside palcycle, and the table is put back before the
    // exception leaves it.
    EXPECT_THROW(luminar::palcycle(), platform::QuitRequested);
    EXPECT_EQ(table(), old);
}

} // namespace
