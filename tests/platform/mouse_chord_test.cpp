// The mouse driver's settings for people: presses of both buttons a little
// apart as one chord, and Esc as both buttons while only the mouse is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"

namespace {

using i16 = std::int16_t;

// A button state as the driver reported it, from the session time at.
struct Change {
    int buttons;
    double at;
    i16 x;
};

// Script times are in ticks; the cases give milliseconds.
std::string at_ms(double ms, const std::string& what) {
    return "at " + std::to_string(ms / 1000.0 * 18.2) + " " + what + "\n";
}

// Polls the buttons (function 3) until end_ms and lists every change.
std::vector<Change> watch(double end_ms) {
    std::vector<Change> changes;
    int last = -1;
    while (platform::elapsed_seconds() * 1000.0 < end_ms) {
        i16 b = 0, x = 0, y = 0;
        platform::mouse_state(b, x, y);
        if (b != last) changes.push_back({b, platform::elapsed_seconds() * 1000.0, x});
        last = b;
    }
    return changes;
}

std::string states(const std::vector<Change>& c) {
    std::string s;
    for (const auto& ch : c)
        s += std::to_string(ch.buttons);
    return s;
}

void start(const std::string& script, double window) {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    platform::start(o);
    platform::mouse_set_chord_window(window);
}

TEST(MouseChord, PressesWithinTheWindowAreOneBothPress) {
    struct Case {
        const char* what;
        std::string script;
        double window;
        const char* states; // the reported button states in order
        double first_at;    // when the first press is reported (ms), or 0
    };
    const Case cases[] = {
        {"left then right 30 ms later",
         at_ms(100, "mouse 50 50 1") + at_ms(130, "mouse 50 50 3") + at_ms(300, "mouse 50 50 0"),
         0.06, "030", 130},
        {"right then left: the right press is seen, then both",
         at_ms(100, "mouse 50 50 2") + at_ms(120, "mouse 50 50 3") + at_ms(300, "mouse 50 50 0"),
         0.06, "0230", 100},
        {"both up one after the other: both until the last is up",
         at_ms(100, "mouse 50 50 1") + at_ms(110, "mouse 50 50 3") +
             at_ms(200, "mouse 50 50 2") + at_ms(240, "mouse 50 50 0"),
         0.06, "030", 110},
        {"left alone, held: seen when the window has passed",
         at_ms(100, "mouse 50 50 1") + at_ms(300, "mouse 50 50 0"), 0.06, "010", 160},
        {"a short click inside the window is still seen once",
         at_ms(100, "mouse 50 50 1") + at_ms(120, "mouse 50 50 0"), 0.06, "010", 120},
        {"a drag shows the press at once",
         at_ms(100, "mouse 50 50 1") + at_ms(110, "mouse 80 50 1") + at_ms(300, "mouse 80 50 0"),
         0.06, "010", 110},
        {"presses further apart than the window: left, then both",
         at_ms(100, "mouse 50 50 1") + at_ms(180, "mouse 50 50 3") + at_ms(300, "mouse 50 50 0"),
         0.06, "0130", 160},
        {"no window: the buttons as they are",
         at_ms(100, "mouse 50 50 1") + at_ms(130, "mouse 50 50 3") + at_ms(300, "mouse 50 50 0"),
         0.0, "0130", 100},
    };
    for (const Case& c : cases) {
        start(c.script, c.window);
        const std::vector<Change> seen = watch(400);
        EXPECT_EQ(states(seen), c.states) << c.what;
        if (seen.size() > 1) {
            EXPECT_NEAR(seen[1].at, c.first_at, 1.0) << c.what;
        }
        platform::stop();
    }
}

TEST(MouseChord, HeldPressKeepsTheLastPositionAndComesWithItsOwn) {
    // The pointer moves to (12, 50) and presses there in one step: until
    // the press is reported the position stays where it was read last.
    start(at_ms(50, "mouse 10 50 0") + at_ms(100, "mouse 12 50 1") + at_ms(300, "mouse 12 50 0"),
          0.06);
    const std::vector<Change> seen = watch(400);
    ASSERT_EQ(states(seen), "010");
    EXPECT_EQ(seen[1].x, 24) << "the press at its own place (driver units)";
    i16 b = 0, x = 0, y = 0;
    platform::stop();
    start(at_ms(50, "mouse 10 50 0") + at_ms(100, "mouse 12 50 1"), 0.06);
    watch(120);
    platform::mouse_state(b, x, y);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(x, 20) << "held back: the last position read";
    platform::stop();
}

TEST(MouseChord, EscapeIsBothButtonsWhileOnlyTheMouseIsRead) {
    struct Case {
        const char* what;
        bool on;
        bool read_keys; // the program reads the keyboard between queries
        const char* states;
        const char* left; // the key still waiting at the end
    };
    const Case cases[] = {
        {"on, only the mouse read: a click of both, the keys taken", true, false, "030", ""},
        {"on, keys read too: Esc stays a key", true, true, "0", "x"},
        {"off: Esc stays a key", false, false, "0", "x"},
    };
    for (const Case& c : cases) {
        start(at_ms(100, "key 'x'") + at_ms(100, "key esc") + at_ms(200, "key 'x'"), 0.0);
        platform::mouse_set_escape_as_both(c.on);
        std::string states;
        int last = -1;
        std::string keys;
        while (platform::elapsed_seconds() < 0.15) {
            i16 b = 0, x = 0, y = 0;
            platform::mouse_state(b, x, y);
            if (b != last) states += std::to_string(b);
            last = b;
            if (c.read_keys) keys += platform::inkey();
        }
        EXPECT_EQ(states, c.states) << c.what;
        if (c.read_keys) {
            EXPECT_EQ(keys, "x\x1b") << c.what;
        }
        platform::mouse_set_escape_as_both(false);
        while (platform::elapsed_seconds() < 0.25) {
            i16 b = 0, x = 0, y = 0;
            platform::mouse_state(b, x, y);
        }
        std::string rest, k;
        while (!(k = platform::inkey()).empty())
            rest += k;
        if (!c.read_keys) {
            EXPECT_EQ(rest, c.on ? "x" : "x\x1bx") << c.what;
        }
        platform::stop();
    }
}

} // namespace
