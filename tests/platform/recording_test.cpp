// Recordings stamped by input poll: what --record writes, and how a replay
// hands input, clock settings, checks and the end mark to the same polls.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"
#include "platform/sound.h"

namespace {

void start_script(const std::string& script) {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    platform::start(o);
}

std::string read_file(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool traced(const std::string& needle) {
    for (const auto& l : platform::trace_lines())
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

// Frames paced by one-tick tones with two mouse reads each; returns the
// button state every read found, one character a read.
std::string button_reads(int frames, const std::function<void(int)>& between = {}) {
    std::string seen;
    for (int f = 0; f < frames; ++f) {
        platform::tone(25000, 1);
        if (between) between(f);
        for (int r = 0; r < 2; ++r) {
            std::int16_t b = 0, x = 0, y = 0;
            platform::mouse_state(b, x, y);
            seen += static_cast<char>('0' + b);
        }
    }
    return seen;
}

TEST(PollScripts, BadPollLinesNameTheLine) {
    const char* bad[] = {
        "poll 0 mouse 1 1 1\n", "poll -3 key a\n",        "poll x key a\n",   "poll 4\n",
        "poll 4 time\n",        "poll 4 check soon\n",    "poll 4 end now\n", "poll 4 jump\n",
        "at 4 time 1.5\n",      "poll 4 mouse 10 10 9\n",
    };
    for (const char* text : bad) {
        try {
            start_script(std::string("# fine\n") + text);
            ADD_FAILURE() << "no error for: " << text;
        } catch (const platform::PlatformError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("<script>:2:", 0), 0u) << e.what();
        }
    }
    platform::stop();
}

// A press between two reads and its release before the next read: each is
// recorded for the poll that first sees it, so the replay sees the click
// at the same reads whatever the time of day, and the recording's clock
// checks agree.
TEST(PollScripts, InputBetweenPollsReplaysAtTheSameReads) {
    const std::string file =
        (std::filesystem::temp_directory_path() / "platform_poll_record_test.txt").string();
    platform::Options o;
    o.headless = true;
    o.record = file;
    platform::start(o);
    auto between = [](int f) {
        if (f == 3) platform::detail::input_mouse(100, 50, 1); // during the frame's wait
        if (f == 4) platform::detail::input_mouse(100, 50, 0);
        if (f == 6) {
            platform::detail::input_mouse(100, 50, 2); // press and release at once
            platform::detail::input_mouse(100, 50, 0);
        }
    };
    const std::string first = button_reads(10, between);
    platform::stop();
    EXPECT_EQ(first, "00000011000000000000");
    const std::string rec = read_file(file);
    EXPECT_NE(rec.find("poll 7 mouse 50 50 1\npoll 7 check "), std::string::npos) << rec;
    EXPECT_NE(rec.find("poll 21 end"), std::string::npos) << rec;

    platform::Options r;
    r.headless = true;
    r.script = file;
    platform::start(r);
    EXPECT_EQ(button_reads(10), first);
    EXPECT_FALSE(traced("replay diverged"));
    platform::stop();
    std::filesystem::remove(file);
}

TEST(PollScripts, TimeSetsTheClockAtItsPoll) {
    start_script("poll 3 time 2.5\npoll 3 key a\n");
    std::int16_t b, x, y;
    platform::mouse_state(b, x, y);
    platform::mouse_state(b, x, y);
    EXPECT_NEAR(platform::elapsed_seconds(), 0.0002, 1e-9);
    EXPECT_EQ(platform::inkey(), "a");
    EXPECT_EQ(platform::elapsed_seconds(), 2.5);
    platform::stop();
}

// A replay whose program does other work than the recorded one says so once;
// one that polls past the recording's end is ended, and says so.
TEST(PollScripts, DivergenceAndRunningOutAreTraced) {
    start_script("poll 2 check 0.0002\npoll 4 check 9.0000\npoll 6 check 9.5\npoll 8 end\n");
    bool quit = false;
    try {
        for (int i = 0; i < 100; ++i)
            platform::inkey();
    } catch (const platform::QuitRequested&) {
        quit = true;
    }
    EXPECT_TRUE(quit);
    EXPECT_TRUE(traced("0.0008 replay ran out of input after poll 7"));
    int diverged = 0;
    for (const auto& l : platform::trace_lines())
        diverged += l.find("replay diverged") != std::string::npos;
    EXPECT_EQ(diverged, 1);
    EXPECT_TRUE(traced("0.0004 replay diverged at poll 4"));
    platform::stop();
}

// Timed events and events by poll mix: each kind keeps its own order.
TEST(PollScripts, TimedAndPolledEventsTogether) {
    start_script("at 1 key t\npoll 5 key p\npoll 2 key q\n");
    std::string keys;
    for (int i = 0; i < 6; ++i)
        keys += platform::inkey();
    platform::tone(25000, 2);
    platform::tone(25000, 2); // waits for the first tone's end, past tick 1
    keys += platform::inkey();
    EXPECT_EQ(keys, "qpt");
    platform::stop();
}

} // namespace
