// Clock and random numbers. Headless, the clock is virtual and starts at
// midnight plus the script's offset; it advances with tones, retrace waits
// and input polls. In a window it starts at the real time of day (or the
// script's) and runs with the session clock (see session.h).
#pragma once

#include <cstdint>

namespace platform {

// Seconds since midnight, single precision as the console clock gives it;
// it moves in whole ticks, like the PC's clock.
float timer();
// The BIOS count of timer ticks since midnight (18.2 a second); it turns
// over to 0 at midnight (1,572,480 ticks a day).
std::uint32_t ticks();
// A uniform random number 0 <= r < 1 from a deterministic generator
// (24-bit linear congruential); every session draws the same sequence.
float rnd();

} // namespace platform
