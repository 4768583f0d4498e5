// Headless sessions: virtual time, tones, tunes, scripts and the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"
#include "platform/sound.h"

namespace {

// An empty script string starts the session with no scripted events.
void start_headless(const std::string& script = "") {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    platform::start(o);
}

// Counts trace lines that contain the needle anywhere, not only at the start.
std::size_t count_lines(const std::string& needle) {
    const auto& t = platform::trace_lines();
    return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [&](const std::string& l) {
        return l.find(needle) != std::string::npos;
    }));
}

// The clock runs at 18.2 ticks a second, so 91 one-tick tones make 5 seconds. Each call returns
// once its tone has started, which leaves the clock at 90/18.2 after the loop.
TEST(Tones, OneTickTonesPaceAtTheClockRate) {
    start_headless();
    const int n = 91; // 5 seconds
    for (int i = 0; i < n; ++i)
        platform::tone(440, 1);
    // The n-th tone has started; the next one starts when it has ended.
    EXPECT_NEAR(platform::elapsed_seconds(), (n - 1) / 18.2, 1e-9);
    platform::tone(32767, 0); // waits for the sounding tone, takes no time itself
    EXPECT_NEAR(platform::elapsed_seconds(), n / 18.2, 1e-9);
    EXPECT_EQ(count_lines(" tone 440 1"), static_cast<std::size_t>(n));
    // 91 ticks equal 5 seconds times 18.2.
    EXPECT_EQ(platform::ticks(), 91u);
    platform::stop();
}

// The first tone sets the clock to one second. The negative, zero and NaN lengths add nothing
// beyond waiting for that tone's end, so the time stays at 1.0.
TEST(Tones, SilentAndOddLengthsKeepOrSkipTime) {
    start_headless();
    platform::tone(25000, 18.2); // inaudible, still one second
    platform::tone(100, -3);
    EXPECT_NEAR(platform::elapsed_seconds(), 1.0, 1e-9);
    platform::tone(100, 0);
    EXPECT_NEAR(platform::elapsed_seconds(), 1.0, 1e-9);
    platform::tone(std::nan(""), std::nan(""));
    EXPECT_NEAR(platform::elapsed_seconds(), 1.0, 1e-9);
    platform::stop();

    // The idle setting keeps the session running past the hour. An infinite length is cut to 3600
    // s, and the following tone waits for it to end.
    start_headless("idle 100000\n");
    platform::tone(440, std::numeric_limits<double>::infinity()); // cut to an hour
    platform::tone(440, 1);
    EXPECT_NEAR(platform::elapsed_seconds(), 3600.0, 1e-6);
    platform::stop();
}

// Each mouse or keyboard poll advances virtual time by 0.1 ms, so 10000 polls make one second and
// a busy loop cannot hang.
TEST(Polling, BusyPollLoopAdvancesTime) {
    start_headless();
    std::int16_t b = 0, x = 0, y = 0;
    double t0 = platform::elapsed_seconds();
    for (int i = 0; i < 10000; ++i)
        platform::mouse_state(b, x, y);
    double t1 = platform::elapsed_seconds();
    EXPECT_NEAR(t1 - t0, 1.0, 1e-6); // 0.1 ms a poll
    for (int i = 0; i < 10000; ++i)
        (void)platform::inkey();
    EXPECT_NEAR(platform::elapsed_seconds() - t1, 1.0, 1e-6);
    platform::stop();
}

// Refreshes come at 70 a second. The first wait ends at 1/70, and 70 waits in all reach exactly
// one second.
TEST(Polling, RetraceWaitsForTheNextRefresh) {
    start_headless();
    platform::wait_retrace();
    EXPECT_NEAR(platform::elapsed_seconds(), 1.0 / 70, 1e-12);
    platform::wait_retrace();
    EXPECT_NEAR(platform::elapsed_seconds(), 2.0 / 70, 1e-12);
    for (int i = 0; i < 68; ++i)
        platform::wait_retrace();
    EXPECT_NEAR(platform::elapsed_seconds(), 1.0, 1e-9);
    platform::stop();
}

// Worked durations: at T120 a quarter note lasts 0.5 s, so C8 D8 E4. is 0.25 + 0.25 + 0.75 = 1.25.
// Each dot multiplies by 1.5, so a double-dotted sixteenth is 0.125 × 1.5 × 1.5 = 0.28125. Each
// tune is also traced once with its text.
TEST(Tunes, DurationFollowsTempoLengthAndDots) {
    struct Case {
        const char* tune;
        double seconds;
    } cases[] = {
        {"T120 L4 C D E F", 2.0},  {"T120 C8 D8 E4.", 1.25},   {"T60 L2 P4 N0 N46", 5.0},
        {"T240 ML C1 MS C1", 2.0}, {"o2 c<c>>c mf mb c", 2.0}, {"T120 L16 C..", 0.28125},
    };
    for (const auto& c : cases) {
        start_headless();
        platform::play(c.tune);
        EXPECT_NEAR(platform::elapsed_seconds(), c.seconds, 1e-9) << c.tune;
        EXPECT_EQ(count_lines(std::string(" play ") + c.tune), 1u) << c.tune;
        platform::stop();
    }
}

// Each bad tune throws PlatformError, and virtual time stays at zero.
TEST(Tunes, MalformedTuneThrowsAndPlaysNothing) {
    for (const char* bad : {"T120 X", "L0 C", "O7 C", "T10 C", "C65", "MZ", "O0 C-", "N85"}) {
        start_headless();
        EXPECT_THROW(platform::play(bad), platform::PlatformError) << bad;
        EXPECT_EQ(platform::elapsed_seconds(), 0.0) << bad;
        platform::stop();
    }
}

TEST(Scripts, BadLineNamesTheLine) {
    const char* bad[] = {
        "at 1 mouse 10 10 1\nat 2 jump\n",
        "at 1 mouse 10 10 1\n\n# fine\nat x key a\n",
        "at 1 mouse 10\n",
        "mouse buttons two status -1\n",
        "at 3 key frobnicate\n",
        "at 1 mouse 320 10 0\n",
    };
    int lines[] = {2, 4, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        try {
            start_headless(bad[i]);
            ADD_FAILURE() << "no error for: " << bad[i];
        } catch (const platform::PlatformError& e) {
            std::string want = "<script>:" + std::to_string(lines[i]) + ":";
            EXPECT_EQ(std::string(e.what()).rfind(want, 0), 0u) << e.what();
        }
    }
    // A single stop() follows the loop because every start in it threw.
    platform::stop();
}

// Each key gets its own tick, 1, 2 and so on. Ctrl+letter gives the letter's alphabet position (a
// is 1, z is 26), and extended keys are a zero byte followed by the scan code.
TEST(Scripts, ExtendedKeyNames) {
    struct Case {
        const char* name;
        std::string key;
    } cases[] = {
        {"esc", "\x1b"},
        {"enter", "\r"},
        {"backspace", "\b"},
        {"tab", "\t"},
        {"space", " "},
        {"' '", " "},
        {"'#'", "#"},
        {"#", "#"},
        {"A", "A"},
        {"ctrl+a", "\x01"},
        {"ctrl+z", "\x1a"},
        {"f1", std::string("\0\x3b", 2)},
        {"f10", std::string("\0\x44", 2)},
        {"shift+f1", std::string("\0\x54", 2)},
        {"shift+f10", std::string("\0\x5d", 2)},
        {"ctrl+f1", std::string("\0\x5e", 2)},
        {"ctrl+f10", std::string("\0\x67", 2)},
        {"alt+f1", std::string("\0\x68", 2)},
        {"home", std::string("\0\x47", 2)},
        {"up", std::string("\0\x48", 2)},
        {"pgup", std::string("\0\x49", 2)},
        {"left", std::string("\0\x4b", 2)},
        {"right", std::string("\0\x4d", 2)},
        {"end", std::string("\0\x4f", 2)},
        {"down", std::string("\0\x50", 2)},
        {"pgdn", std::string("\0\x51", 2)},
        {"ins", std::string("\0\x52", 2)},
        {"del", std::string("\0\x53", 2)},
        {"ctrl+left", std::string("\0\x73", 2)},
        {"ctrl+right", std::string("\0\x74", 2)},
        {"ctrl+end", std::string("\0\x75", 2)},
        {"ctrl+pgdn", std::string("\0\x76", 2)},
        {"ctrl+home", std::string("\0\x77", 2)},
        {"ctrl+pgup", std::string("\0\x84", 2)},
    };
    std::string script;
    int t = 0;
    for (const auto& c : cases)
        script += "at " + std::to_string(++t) + " key " + c.name + "\n";
    start_headless(script);
    for (const auto& c : cases) {
        std::string k;
        // Empty polls still advance time 0.1 ms each, so this loop reaches the next key's tick.
        while ((k = platform::inkey()).empty()) {
        }
        EXPECT_EQ(k, c.key) << c.name;
    }
    platform::stop();
}

} // namespace

namespace {

std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The quit at tick 2 lands near 0.11 s. With idle 5, the run ends about 5 s after the last event
// at tick 1. Without a script, one-second tones run until the ten-minute limit.
TEST(Scripts, QuitEventAndIdleEndTheRun) {
    start_headless("at 2 quit\n");
    EXPECT_THROW(while (true) platform::inkey(), platform::QuitRequested);
    EXPECT_NEAR(platform::elapsed_seconds(), 2 / 18.2, 0.001);
    EXPECT_THROW(platform::tone(440, 1), platform::QuitRequested); // stays asked
    platform::stop();

    start_headless("idle 5\nat 1 key a\n");
    EXPECT_THROW(while (true) platform::wait_retrace(), platform::QuitRequested);
    EXPECT_NEAR(platform::elapsed_seconds(), 1 / 18.2 + 5, 0.02);
    platform::stop();

    start_headless(); // no script: ten minutes
    EXPECT_THROW(while (true) platform::tone(100, 18.2), platform::QuitRequested);
    EXPECT_NEAR(platform::elapsed_seconds(), 601, 1.001);
    platform::stop();
}

// The key at tick 0.5 arrives only once the two-tick wait has passed it. The key at tick 10 is
// never reached.
TEST(Scripts, EventsDuringAWaitArriveWhenItEnds) {
    start_headless("at 0.5 key x\nat 10 key y\n");
    EXPECT_EQ(platform::inkey(), "");
    platform::tone(440, 2);
    platform::tone(440, 1); // the wait for the first tone passed tick 0.5
    EXPECT_EQ(platform::inkey(), "x");
    EXPECT_EQ(platform::inkey(), "");
    platform::stop();
}

// All 26 letters are typed at once, but the buffer keeps only the first 16 and drops the rest.
TEST(Scripts, TypeAheadBufferKeepsSixteenKeys) {
    start_headless("at 1 type abcdefghijklmnopqrstuvwxyz\n");
    platform::tone(1000, 2);
    platform::tone(1000, 0);
    std::string got;
    for (std::string k; !(k = platform::inkey()).empty();)
        got += k;
    EXPECT_EQ(got, "abcdefghijklmnop");
    platform::stop();
}

// Header checks: byte 0 is 10, byte 3 is 8 bits per pixel, bytes 8–9 hold 319 and byte 10 holds
// 199. A 12 precedes the 768-byte palette. DAC values scale as v × 255 / 63 rounded, so entry 7
// (offset 21) becomes 255, 130 and 4.
TEST(Scripts, ShotWritesAPcxOfScreenAndPalette) {
    std::string file = (std::filesystem::temp_directory_path() / "platform_shot_test.pcx").string();
    start_headless("at 1 shot " + file + "\n");
    platform::set_graphics_mode();
    // A byte of 200 is at least 0xC0, so it cannot stand alone and is written as the run marker
    // 0xC1 followed by 200.
    platform::screen()[0] = 200; // a byte that needs a run marker
    platform::screen()[319 + 320 * 199] = 7;
    platform::dac_set(7, 63, 32, 1);
    platform::tone(0, 2);
    platform::tone(0, 0);
    std::string pcx = slurp(file);
    ASSERT_GT(pcx.size(), 128u + 769u);
    EXPECT_EQ(pcx[0], 10);
    EXPECT_EQ(pcx[3], 8);
    EXPECT_EQ(static_cast<unsigned char>(pcx[8]) | static_cast<unsigned char>(pcx[9]) << 8, 319);
    EXPECT_EQ(static_cast<unsigned char>(pcx[10]), 199);
    EXPECT_EQ(static_cast<unsigned char>(pcx[128]), 0xC1); // one pixel of 200
    EXPECT_EQ(static_cast<unsigned char>(pcx[129]), 200);
    std::size_t pal = pcx.size() - 768;
    EXPECT_EQ(pcx[pal - 1], 12);
    EXPECT_EQ(static_cast<unsigned char>(pcx[pal + 21]), 255);
    EXPECT_EQ(static_cast<unsigned char>(pcx[pal + 22]), 130);
    EXPECT_EQ(static_cast<unsigned char>(pcx[pal + 23]), 4);
    // Decoding the rows gives the screen back.
    std::vector<std::uint8_t> pixels;
    // This is run-length decoding: a byte of 0xC0 or more carries a count in its low six bits and
    // is followed by the value. Any other byte is a single pixel.
    for (std::size_t i = 128; i < pal - 1;) {
        auto b = static_cast<unsigned char>(pcx[i++]);
        int n = 1;
        if (b >= 0xC0) {
            n = b & 63;
            b = static_cast<unsigned char>(pcx[i++]);
        }
        pixels.insert(pixels.end(), n, b);
    }
    ASSERT_EQ(pixels.size(), 64000u);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), platform::screen()));
    EXPECT_EQ(count_lines(" shot " + file), 1u);
    platform::stop();
    std::filesystem::remove(file);
}

// 23:59:59 is 86399 seconds, and the tick count is 86399 × 18.2 truncated. Two seconds later the
// clock is past midnight, at one second, which is 18 ticks.
TEST(Clock, ScriptClockStartAndMidnightWrap) {
    start_headless("clock 23:59:59\n");
    EXPECT_NEAR(platform::timer(), 86399.0f, 0.06f);
    EXPECT_EQ(platform::ticks(), static_cast<std::uint32_t>(86399 * 18.2));
    platform::tone(0, 18.2 * 2);
    platform::tone(0, 0);
    EXPECT_LT(platform::timer(), 1.1f); // past midnight: counting from 0 again
    EXPECT_EQ(platform::ticks(), static_cast<std::uint32_t>(1 * 18.2));
    platform::stop();
}

// Every value must lie in [0, 1), and a new session must repeat the same 1000 values.
TEST(Clock, RandomSequenceRepeatsEverySession) {
    start_headless();
    std::vector<float> a;
    for (int i = 0; i < 1000; ++i) {
        float r = platform::rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        a.push_back(r);
    }
    platform::stop();
    start_headless();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(platform::rnd(), a[i]);
    platform::stop();
}

// The file copy must equal the in-memory lines. The trace wraps dac_set's index 300 to 44 and the
// value 69 to 5, and writes 66 in the dac_write bytes as 02. Events at tick 1 show at 0.0549, and
// the half-second tune moves "own line" to 0.5549.
TEST(Trace, FileAndMemoryHoldTheSameTimedLines) {
    std::string file =
        (std::filesystem::temp_directory_path() / "platform_trace_test.txt").string();
    platform::Options o;
    o.headless = true;
    o.trace = file;
    o.script_text = "at 1 mouse 10 20 1\nat 1 key f1\n";
    platform::start(o);
    platform::set_graphics_mode();
    platform::dac_set(300, 64 + 5, 6, 7);
    std::uint8_t rgb[6] = {1, 2, 3, 4, 5, 66};
    platform::dac_write(254, rgb);
    platform::tone(440, 1);
    platform::tone(440, 0);
    platform::play("L4 C");
    platform::trace("own line");
    platform::set_text_mode();
    std::vector<std::string> mem = platform::trace_lines();
    platform::stop();
    std::string text;
    for (const auto& l : mem)
        text += l + "\n";
    EXPECT_EQ(slurp(file), text);
    const char* want[] = {
        "0.0000 mode graphics", "0.0000 dac 44 5 6 7",  "0.0000 dacw 254 2 010203040502",
        "0.0000 tone 440 1",    "0.0549 mouse 10 20 1", "0.0549 key f1",
        "0.0549 play L4 C",     "0.5549 own line",      "0.5549 mode text",
    };
    ASSERT_EQ(mem.size(), std::size(want)) << text;
    for (std::size_t i = 0; i < mem.size(); ++i)
        EXPECT_EQ(mem[i], want[i]);
    std::filesystem::remove(file);
}

// Values are accepted both as --script=in.txt and as a separate argument. A missing, non-numeric
// or negative scale throws invalid_argument, as do unknown options and a value given to a plain
// flag such as --mute.
TEST(Options, ParseAndReject) {
    const char* argv1[] = {"prog",     "--scale",         "3",          "--no-aspect",
                           "--mute",   "--script=in.txt", "--trace",    "t.txt",
                           "--record", "r.txt",           "--headless", "--fullscreen"};
    auto p = platform::parse_options(12, const_cast<char**>(argv1));
    EXPECT_EQ(p.options.scale, 3);
    EXPECT_FALSE(p.options.aspect);
    EXPECT_TRUE(p.options.mute && p.options.headless && p.options.fullscreen);
    EXPECT_EQ(p.options.script, "in.txt");
    EXPECT_EQ(p.options.trace, "t.txt");
    EXPECT_EQ(p.options.record, "r.txt");
    const char* argv2[] = {"prog", "--help", "--version"};
    p = platform::parse_options(3, const_cast<char**>(argv2));
    EXPECT_TRUE(p.help && p.version);
    for (auto bad : {std::vector<const char*>{"prog", "--bogus"},
                     {"prog", "--scale"},
                     {"prog", "--scale", "x"},
                     {"prog", "--scale", "-1"},
                     {"prog", "--mute=1"}}) {
        EXPECT_THROW(
            platform::parse_options(static_cast<int>(bad.size()), const_cast<char**>(bad.data())),
            std::invalid_argument);
    }
    EXPECT_NE(platform::options_help("kestrevance").find("--headless"), std::string::npos);
}

} // namespace

namespace {

// A small program: frames paced by one-tick tones, each reading the mouse
// and the keyboard a few times; it notes the frame and poll where input
// shows up.
std::vector<std::string> run_program() {
    // ob holds the previous button state, so only changes and keys are recorded.
    std::vector<std::string> seen;
    std::int16_t ob = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Frames alternate between an inaudible tone and 300, and each tone paces its frame by one
        // tick.
        platform::tone(frame % 2 ? 300 : 25000, 1);
        for (int poll = 0; poll < 5; ++poll) {
            std::int16_t b = 0, x = 0, y = 0;
            platform::mouse_state(b, x, y);
            std::string k = platform::inkey();
            if (b != ob || !k.empty())
                seen.push_back(std::to_string(frame) + "." + std::to_string(poll) + " b" +
                               std::to_string(b) + " x" + std::to_string(x) + " k" + k);
            ob = b;
        }
    }
    return seen;
}

// The hook counts polls at 10 a frame, alternating mouse and keyboard. Poll 34 is frame 3, mouse
// read 2; poll 171 is frame 17, key read 0. The key handed in at poll 308, frame 30 mouse read 4,
// is seen by that iteration's inkey, giving 30.4.
TEST(Recording, LiveInputRecordedThenReplayedReachesTheSamePolls) {
    std::string file =
        (std::filesystem::temp_directory_path() / "platform_record_test.txt").string();
    platform::Options o;
    o.headless = true;
    o.record = file;
    platform::start(o);
    // Input handed over inside chosen polls (10 a frame), as a window's
    // event pump does.
    int polls = 0;
    platform::detail::set_headless_poll_hook([&polls] {
        switch (polls++) {
        case 34:
            platform::detail::input_mouse(101, 50, 1);
            break; // frame 3, mouse read 2
        case 38:
            platform::detail::input_mouse(101, 50, 0);
            break;
        case 171:
            platform::detail::input_key("#");
            break; // frame 17, key read 0
        case 308:
            platform::detail::input_key(std::string("\0\x44", 2));
            break;
        default:
            break;
        }
    });
    auto first = run_program();
    // The hook is cleared before stop, so it does not fire during the replay.
    platform::detail::set_headless_poll_hook({});
    platform::stop();
    std::vector<std::string> want = {"3.2 b1 x101 k", "3.4 b0 x101 k", "17.0 b0 x101 k#",
                                     std::string("30.4 b0 x101 k\0D", 16)};
    EXPECT_EQ(first, want);
    platform::Options r;
    r.headless = true;
    r.script = file;
    platform::start(r);
    auto second = run_program();
    platform::stop();
    // The replay runs with no hook and must see each input at the same frame and poll.
    EXPECT_EQ(second, first);
    std::filesystem::remove(file);
}

} // namespace
