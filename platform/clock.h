// Clock and random numbers. Headless, the clock is virtual and starts at
// midnight plus the script's offset; it advances with tones, retrace waits
// and input polls.
#pragma once

#include <cstdint>

namespace platform {

// Seconds since midnight, single precision as the console clock gives it.
float timer();
// The BIOS count of timer ticks since midnight (18.2 a second).
std::uint32_t ticks();
// A uniform random number 0 <= r < 1 from a deterministic generator.
float rnd();

} // namespace platform
