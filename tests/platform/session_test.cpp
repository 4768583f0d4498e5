// Headless sessions: virtual time, tones, tunes, scripts and the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"
#include "platform/sound.h"

namespace {

void start_headless(const std::string& script = "") {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    platform::start(o);
}

std::size_t count_lines(const std::string& needle) {
    const auto& t = platform::trace_lines();
    return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [&](const std::string& l) {
        return l.find(needle) != std::string::npos;
    }));
}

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
    EXPECT_EQ(platform::ticks(), 91u);
    platform::stop();
}

TEST(Tones, SilentAndOddLengthsKeepOrSkipTime) {
    start_headless();
    platform::tone(25000, 18.2); // inaudible, still one second
    platform::tone(100, -3);
    EXPECT_NEAR(platform::elapsed_seconds(), 1.0, 1e-9);
    platform::tone(100, 0);
    EXPECT_NEAR(platform::elapsed_seconds(), 1.0, 1e-9);
    platform::stop();
}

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
    platform::stop();
}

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
        while ((k = platform::inkey()).empty()) {
        }
        EXPECT_EQ(k, c.key) << c.name;
    }
    platform::stop();
}

} // namespace
