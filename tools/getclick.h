// getclick: waits for a mouse gesture and tells what it was.
#pragma once

#include <cstdint>

namespace luminar {

using i16 = std::int16_t;

// Gesture codes: bits 0-1 the buttons (1 left, 2 right, 3 both), bit 2 a
// double click, bit 3 a button still (or again) down when the window ends.
inline constexpr i16 click_left = 1, click_right = 2, click_both = 3;
inline constexpr i16 click_double = 4, click_held = 8;

// The window after the first press: 6 clock ticks of 0.0549450517 s.
inline constexpr float click_window = 6 * 0.0549450517f;

// Waits for a press, watches the buttons for the window and classifies the
// gesture from the press counts of the left and right buttons and the
// state at the window's end (1 click, 5 double click, 9 held, 13 clicked
// and held again, 11 both reached by one button and then the other, and
// the same for the right and both buttons; 8 the middle button held). A
// gesture that fits no code (for example two left presses and one right)
// is dropped once all buttons are up, and the next is awaited. code
// receives the gesture, x and y the position where the first press was
// seen, in screen pixels. The cursor is shown while it waits.
//
// The window is measured on the seconds-since-midnight clock: readings go
// on while the clock is at most the press time plus the window, that sum
// taken in single precision (so, by the clock's rounding, the reading six
// ticks after the press falls inside the window at some times of day and
// outside it at others). When the clock passes midnight during the window
// (it drops back to 0), a reading below the press time counts one day
// later, so the window still closes after about a third of a second.
// Without a mouse driver it returns at once with code 0.
void getclick(i16& code, i16& x, i16& y);

// The count code of a gesture released within the window, from the
// presses of the left (l) and right (r) buttons: 1, 5, 2, 6, 3, 7 or 0.
i16 clickcount(int l, int r);

} // namespace luminar
