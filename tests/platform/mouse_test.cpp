// Mouse driver emulation: units, counters, limits, the cursor and set-ups.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/display.h"
#include "platform/internal.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"

namespace {

using i16 = std::int16_t;

// An empty script gives a session with no mouse events and the default mouse set-up.
void start_headless(const std::string& script = "") {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    platform::start(o);
}

// Polls until the session time passes t ticks.
void run_to_tick(double t) {
    // Ticks are seconds times 18.2; the loop keeps polling the mouse state until the session
    // reaches tick t.
    while (platform::elapsed_seconds() * 18.2 < t) {
        std::int16_t b, x, y;
        platform::mouse_state(b, x, y);
    }
}

TEST(Mouse, ScriptPixelsBecomeDriverUnits) {
    start_headless("at 1 mouse 319 199 0\nat 2 mouse 0 0 0\nat 3 mouse 200.5 100 0\n");
    struct Want {
        double tick;
        i16 x, y;
    } wants[] = {{1, 638, 199}, {2, 0, 0}, {3, 401, 100}};
    for (const auto& w : wants) {
        run_to_tick(w.tick);
        i16 b = -1, x = -1, y = -1;
        platform::mouse_state(b, x, y);
        EXPECT_EQ(x, w.x) << w.tick;
        EXPECT_EQ(y, w.y) << w.tick;
        EXPECT_EQ(x >> 1, w.x / 2); // back to screen pixels as mget does
    }
    platform::stop();
}

TEST(Mouse, PressAndReleaseCountsWithPositionsResetByTheQuery) {
    start_headless("at 1 mouse 10 20 1\n"
                   "at 2 mouse 30 40 0\n"
                   "at 3 mouse 50 60 3\n"
                   "at 4 mouse 70 80 2\n");
    // Trace: tick 1 left down at (10,20); tick 2 left up at (30,40); tick 3 both down at (50,60);
    // tick 4 left up at (70,80) with right still held.
    run_to_tick(4);
    i16 state = 0, count = 0, x = 0, y = 0;
    platform::mouse_press_info(0, state, count, x, y);
    EXPECT_EQ(state, 2); // the right button is still down
    // The left button was pressed at ticks 1 and 3.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 100); // the last left press, at screen x 50
    EXPECT_EQ(y, 60);
    platform::mouse_press_info(0, state, count, x, y);
    EXPECT_EQ(count, 0); // the query reset it
    platform::mouse_release_info(0, state, count, x, y);
    EXPECT_EQ(count, 2);
    // The last left release was at screen x 70, which is 140 in driver units.
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 80);
    platform::mouse_press_info(1, state, count, x, y);
    // The right button was pressed once, at tick 3, at driver x 100.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 100);
    platform::mouse_release_info(1, state, count, x, y);
    EXPECT_EQ(count, 0);
    // A button number outside 0..2 reports the state and no count.
    platform::mouse_press_info(7, state, count, x, y);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(count, 0);
    platform::stop();
}

TEST(Mouse, LimitsClampPositionsAndSwapReversedBounds) {
    start_headless("at 1 mouse 300 190 0\n");
    platform::mouse_horizontal_limits(400, 100); // reversed: 100..400
    platform::mouse_vertical_limits(10, 150);
    run_to_tick(1);
    i16 b, x, y;
    platform::mouse_state(b, x, y);
    // Screen x 300 is 600 in driver units and is clamped to 400; y 190 is clamped to 150.
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 150);
    // Setting the position is clamped as well, so (0,0) becomes (100,10).
    platform::mouse_set_position(0, 0);
    platform::mouse_state(b, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 10);
    i16 st = 0, n = 0;
    platform::mouse_reset(st, n); // full range again, pointer in the middle
    platform::mouse_set_position(639, 199);
    platform::mouse_state(b, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 199);
    platform::stop();
}

TEST(Mouse, CursorIsDrawnOverThePictureNeverIntoScreenMemory) {
    start_headless();
    platform::set_graphics_mode();
    i16 st, n;
    platform::mouse_reset(st, n);
    platform::mouse_set_position(320, 100); // screen pixel (160, 100)
    // One value per screen pixel; any pixel other than 0xFF000000 in the 16 × 16 block counts as
    // lit.
    std::vector<std::uint32_t> frame(platform::kScreenBytes);
    auto white_at_tip_row = [&] {
        platform::detail::compose_frame(frame.data());
        int lit = 0;
        // The block starts at screen pixel (160,100), which is the driver position (320,100) with
        // x halved.
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                lit += frame[160 + c + 320 * (100 + r)] != 0xFF000000u;
        return lit;
    };
    EXPECT_EQ(white_at_tip_row(), 0); // hidden after the reset
    platform::mouse_show();
    EXPECT_GT(white_at_tip_row(), 20);
    // While the cursor is shown, screen memory stays all zero, so the cursor exists only in the
    // composed frame.
    for (int i = 0; i < 64000; ++i)
        ASSERT_EQ(platform::screen()[i], 0);
    platform::mouse_show(); // the counter stops at "shown"
    platform::mouse_hide();
    EXPECT_EQ(white_at_tip_row(), 0);
    platform::mouse_hide();
    platform::mouse_show();
    EXPECT_EQ(white_at_tip_row(), 0); // two hides need two shows
    platform::mouse_show();
    EXPECT_GT(white_at_tip_row(), 20);
    // A shape of function 9: a solid 16 x 16 block of colour 0 ^ 15.
    std::array<std::uint8_t, 64> masks{};
    // The first 32 bytes stay zero and the last 32 are all set, so all 256 pixels of the block
    // light.
    for (int i = 32; i < 64; ++i)
        masks[i] = 0xFF;
    platform::mouse_cursor_shape(0, 0, masks);
    EXPECT_EQ(white_at_tip_row(), 256);
    platform::stop();
}

TEST(Mouse, FocusLossReleasesHeldButtons) {
    start_headless("at 1 mouse 10 10 3\n");
    run_to_tick(1);
    // Both buttons were pressed at tick 1 at screen (10,10) before all buttons are released.
    platform::detail::release_all_buttons();
    i16 state = -1, count = 0, x, y;
    platform::mouse_release_info(1, state, count, x, y);
    EXPECT_EQ(state, 0);
    // One release of the right button, at the position where it was held (driver x 20).
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 20);
    platform::stop();
}

TEST(Mouse, StartUpSetUpsReachMouseReset) {
    struct Case {
        const char* script;
        bool present;
        i16 status, buttons;
    } cases[] = {
        {"mouse none\n", false, 0, 99}, // buttons left as they were
        {"mouse buttons 1 status -1\n", true, -1, 1},
        {"mouse buttons 2 status 0\n", true, 0, 2},
        {"", true, -1, 3},
    };
    for (const auto& c : cases) {
        start_headless(c.script);
        EXPECT_EQ(platform::mouse_driver_present(), c.present) << c.script;
        // Marker values show which outputs reset writes; with "mouse none", buttons keeps its 99.
        i16 status = 7, buttons = 99;
        platform::mouse_reset(status, buttons);
        EXPECT_EQ(status, c.status) << c.script;
        EXPECT_EQ(buttons, c.buttons) << c.script;
        platform::stop();
    }
}

TEST(Mouse, WithoutDriverReadsLeaveOutputsAlone) {
    start_headless("mouse none\nat 1 mouse 10 10 1\n");
    // Marker values that must survive every read when no driver is present.
    i16 b = 5, x = 6, y = 7, c = 8;
    platform::mouse_state(b, x, y);
    platform::mouse_press_info(0, b, c, x, y);
    platform::mouse_motion(x, y);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(c, 8);
    platform::stop();
}

} // namespace
