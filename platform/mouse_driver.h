// Mouse driver: the pointer service in the form of the resident DOS mouse
// driver. Positions are in driver units, 640 across and 200 down the
// 320 x 200 screen; button bits 1 left, 2 right, 4 middle.
//
// The cursor that mouse_show() shows is drawn over the presented picture,
// never into the screen memory. Every call that reads the state pumps
// window events (at most once a refresh) and, headless, advances virtual
// time by a small step, so that a loop that only polls still moves on.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// True when a mouse driver is installed (false for the script set-up
// "mouse none"). Without a driver every function returns at once and leaves
// its outputs alone, except that mouse_reset reports status 0. The driver
// reports status -1 and 3 buttons unless a script says otherwise.
bool mouse_driver_present();

// Function 0: reset. status -1 with a mouse, 0 without; buttons its count.
void mouse_reset(std::int16_t& status, std::int16_t& buttons);
// Functions 1 and 2: show and hide the cursor (a counter, as the driver keeps it).
void mouse_show();
void mouse_hide();
// Function 3: button bits and position in driver units.
void mouse_state(std::int16_t& buttons, std::int16_t& x, std::int16_t& y);
// Function 4: moves the pointer (driver units, kept inside the limits).
void mouse_set_position(std::int16_t x, std::int16_t y);
// Functions 5 and 6: for button number 0 left, 1 right, 2 middle: the
// present button bits, the presses (releases) since the last query, which
// the query resets, and the position at the last press (release).
void mouse_press_info(std::int16_t button, std::int16_t& state, std::int16_t& count,
                      std::int16_t& x, std::int16_t& y);
void mouse_release_info(std::int16_t button, std::int16_t& state, std::int16_t& count,
                        std::int16_t& x, std::int16_t& y);
// Functions 7 and 8: the horizontal and vertical limits, driver units.
void mouse_horizontal_limits(std::int16_t min, std::int16_t max);
void mouse_vertical_limits(std::int16_t min, std::int16_t max);
// Function 9: graphics cursor, hot spot and 64 bytes of screen and cursor masks.
void mouse_cursor_shape(std::int16_t hot_x, std::int16_t hot_y,
                        std::span<const std::uint8_t, 64> masks);
// Function 11h: motion since the last call, x then y, in driver units.
void mouse_motion(std::int16_t& a, std::int16_t& b);

// Settings for programs used by people (both are off when a session starts,
// so other programs read the buttons exactly as they are):
//
// Chord window: a press of the left button alone is held back for up to
// seconds; when the right button goes down within that time the two are
// reported as one press of both (the left press is never seen alone), and
// both stay reported until both are up (also when the right button came
// first: a right press alone draws nothing in the tools). A press released
// inside the window is still reported once, as a short click; a press whose
// pointer moves on (a drag) is reported at once. While a press is held back
// the position reported stays where it was last reported; the press comes
// with the position where it went down. 0 turns it off.
// Function 3 and the state of functions 5 and 6 report the buttons this
// way; the press and release counters count the buttons as they are.
void mouse_set_chord_window(double seconds);
// Esc as both buttons: when the program queries the buttons without having
// read a key since its last query (it is watching only the mouse), the keys
// waiting are taken out, and an Esc among them is reported as one click of
// both buttons (pressed for that query, released for the next).
void mouse_set_escape_as_both(bool on);

} // namespace platform
