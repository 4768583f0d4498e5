// Mouse services over the headless driver: unit conversion, the no-driver
// rule, button queries and waiting for the buttons.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "devices/devices.h"
#include "session_fixture.h"

namespace {

using luminar::i16;
using namespace devices_test;

// Each test starts its own session, optionally from a script of timed mouse and key events.
class Mouse : public Session {};

// The driver's x spans 0..639 across 320 pixels, so mget halves it and drops the odd bit: 1 gives
// 0 and 639 gives 319. mgetraw returns the driver value unchanged, and y matches in both.
TEST_F(Mouse, MgetHalvesTheDriverX) {
    start_session();
    struct Case {
        i16 driver_x, screen_x;
    };
    for (Case c :
         {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{320, 160}, Case{638, 319}, Case{639, 319}}) {
        luminar::msetraw(c.driver_x, i16{57});
        i16 b = -1, x = -1, y = -1;
        luminar::mget(b, x, y);
        EXPECT_EQ(x, c.screen_x) << "driver x " << c.driver_x;
        EXPECT_EQ(y, 57);
        EXPECT_EQ(b, 0);
        luminar::mgetraw(b, x, y);
        EXPECT_EQ(x, c.driver_x);
        EXPECT_EQ(y, 57);
    }
}

// Halving is signed and rounds downward: -21 gives -11, not the -10 of division toward zero. The
// left limit is moved to -40 so that a negative x can be set at all.
TEST_F(Mouse, MgetHalvesANegativeDriverXAsASignedNumber) {
    start_session();
    luminar::mlimits(i16{-40}, i16{0}, i16{639}, i16{199});
    luminar::msetraw(i16{-21}, i16{10});
    i16 b = 0, x = 0, y = 0;
    luminar::mget(b, x, y);
    EXPECT_EQ(x, -11);
}

// mset doubles x, so 319 becomes 638, and mget halves it back to 319.
TEST_F(Mouse, MsetDoublesTheScreenX) {
    start_session();
    i16 b = 0, x = 0, y = 0;
    luminar::mset(i16{160}, i16{100});
    luminar::mgetraw(b, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    luminar::mset(i16{319}, i16{199});
    luminar::mgetraw(b, x, y);
    EXPECT_EQ(x, 638);
    EXPECT_EQ(y, 199);
    luminar::mget(b, x, y);
    EXPECT_EQ(x, 319);
}

// The script gives x in screen units: 319.5 doubled is driver x 639.
TEST_F(Mouse, ScriptedPositionReadsInBothUnits) {
    start_session("at 0 mouse 319.5 150 0\n");
    i16 b = -1, x = -1, y = -1;
    luminar::mgetraw(b, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 150);
    luminar::mget(b, x, y);
    EXPECT_EQ(x, 319);
}

// mreset copies the status and button count the script gives the driver.
TEST_F(Mouse, ResetReportsTheDriversStatusAndButtons) {
    start_session("mouse buttons 3 status -1\n");
    i16 status = 7, buttons = 7;
    luminar::mreset(status, buttons);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(buttons, 3);
}

// Without a driver nothing is asked and nothing is written, except the
// status of mreset; nothing polls, so virtual time stands still.
TEST_F(Mouse, WithoutADriverEveryServiceIsANoOp) {
    start_session("mouse none\n");
    i16 status = 5, buttons = 9;
    luminar::mreset(status, buttons);
    // mreset is the one service that writes without a driver: status becomes 0, and buttons keeps
    // 9.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(buttons, 9);

    i16 b = 7, x = 8, y = 9;
    luminar::mget(b, x, y);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 9);
    luminar::mgetraw(b, x, y);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 9);

    // mpress and mrelease share one signature, so one loop checks that both leave all four outputs
    // alone.
    for (auto query : {&luminar::mpress, &luminar::mrelease}) {
        i16 button = 1, count = -1, px = -2, py = -3;
        query(button, count, px, py);
        EXPECT_EQ(button, 1);
        EXPECT_EQ(count, -1);
        EXPECT_EQ(px, -2);
        EXPECT_EQ(py, -3);
    }
    i16 a = 11, c = 12;
    luminar::mmotion(a, c);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(c, 12);

    // mwait returns at once here instead of waiting for buttons to be up.
    luminar::mwait();
    luminar::mshow();
    luminar::mhide();
    luminar::mset(i16{10}, i16{10});
    luminar::msetraw(i16{10}, i16{10});
    luminar::mlimits(i16{0}, i16{0}, i16{10}, i16{10});
    const std::array<std::uint8_t, 64> shape{};
    luminar::mcursor(i16{0}, i16{0}, shape);
    EXPECT_EQ(platform::elapsed_seconds(), 0.0);
}

TEST_F(Mouse, MpressOverwritesTheButtonNumberWithTheState) {
    // Left button down at tick 1 at (100, 50), up at tick 3 at (120, 60).
    start_session("at 1 mouse 100 50 1\nat 3 mouse 120 60 0\n");
    i16 button = 1, count = -1, x = -1, y = -1;
    // The button argument is replaced by the current button state, here 0 before the tick-1 press.
    luminar::mpress(button, count, x, y);
    EXPECT_EQ(button, 0) << "nothing held yet";
    EXPECT_EQ(count, 0);

    i16 b = 0, mx = 0, my = 0;
    // Polls until the scripted press shows up.
    while (b == 0)
        luminar::mget(b, mx, my);
    button = 0;
    luminar::mpress(button, count, x, y);
    EXPECT_EQ(button, 1) << "the left button is down";
    EXPECT_EQ(count, 1);
    // The press position is in driver units: screen x 100 doubled.
    EXPECT_EQ(x, 200) << "driver units";
    EXPECT_EQ(y, 50);
    button = 0;
    luminar::mpress(button, count, x, y);
    EXPECT_EQ(count, 0) << "the query resets the count";

    // mwait returns after the tick-3 release, and mrelease then reports one release at the doubled
    // position (240, 60).
    luminar::mwait();
    button = 0;
    luminar::mrelease(button, count, x, y);
    EXPECT_EQ(button, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 60);
}

// The right button (state 2) is held; numbers outside 0..2 count no presses, but button still gets
// the state and x, y get the current driver position.
TEST_F(Mouse, AButtonNumberOutsideTheThreeHasNoPresses) {
    start_session("at 0 mouse 100 50 2\n");
    i16 b = 0, mx = 0, my = 0;
    luminar::mget(b, mx, my);
    for (i16 number : {i16{3}, i16{-1}, i16{-32768}}) {
        i16 button = number, count = -1, x = -1, y = -1;
        luminar::mpress(button, count, x, y);
        EXPECT_EQ(button, 2);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(x, 200);
        EXPECT_EQ(y, 50);
    }
}

// Each pass holds a different set of buttons, one to all three, until tick 5.
TEST_F(Mouse, MwaitReturnsOnlyWhenEveryButtonIsUp) {
    for (int held : {1, 2, 4, 7}) {
        start_session("at 0 mouse 10 10 " + std::to_string(held) + "\nat 5 mouse 10 10 0\n");
        i16 b = 0, x = 0, y = 0;
        luminar::mget(b, x, y);
        ASSERT_EQ(b, held);
        luminar::mwait();
        // Returning at tick 5 or later shows mwait waited for every bit to clear, not just one
        // button.
        EXPECT_GE(ticks(), 5.0) << "buttons " << held;
        luminar::mget(b, x, y);
        EXPECT_EQ(b, 0);
    }
}

// Arguments are min x, min y, max x, max y, and positions set outside are clamped to them: (0, 0)
// gives (100, 20) and (639, 199) gives (200, 80).
TEST_F(Mouse, LimitsAreHorizontalThenVertical) {
    start_session();
    luminar::mlimits(i16{100}, i16{20}, i16{200}, i16{80});
    i16 b = 0, x = 0, y = 0;
    luminar::msetraw(i16{0}, i16{0});
    luminar::mgetraw(b, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 20);
    luminar::msetraw(i16{639}, i16{199});
    luminar::mgetraw(b, x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 80);
}

TEST_F(Mouse, MotionComesBackAsHorizontalThenVertical) {
    start_session();
    i16 status = 0, buttons = 0, a = 0, c = 0;
    luminar::mreset(status, buttons);
    // Clears the counts so that only the msetraw move below is measured.
    luminar::mmotion(a, c);
    luminar::msetraw(i16{300}, i16{90});
    luminar::mmotion(a, c);
    // -20 and -10 are 300 - 320 and 90 - 100, measured from the position the reset leaves.
    EXPECT_EQ(a, -20);
    EXPECT_EQ(c, -10);
}

} // namespace
