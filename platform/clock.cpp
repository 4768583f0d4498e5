// Clock and random numbers.
//
// The clock counts from the session's start plus the time of day at the
// start (the real one with a window; midnight, or the script's "clock"
// line, headless). ticks() counts 18.2 a second and turns over at midnight
// (1,572,480 a day); timer() moves in whole ticks like the PC's clock.
//
// rnd() is a 24-bit linear congruential generator that starts from the
// same seed in every session, so every run draws the same sequence.
#include "platform/clock.h"

#include <cmath>

#include "platform/internal.h"
#include "platform/sound.h"

namespace platform {

namespace {
constexpr double kTicksPerDay = 86400.0 * kTicksPerSecond;
}

std::uint32_t ticks() {
    auto& s = detail::session();
    double t = (s.clock_offset + s.backend->now()) * kTicksPerSecond;
    // A small tolerance so that n ticks of virtual time count as n.
    double n = std::floor(t + 1e-7);
    return static_cast<std::uint32_t>(std::fmod(n, kTicksPerDay));
}

float timer() {
    return static_cast<float>(ticks() / kTicksPerSecond);
}

float rnd() {
    auto& s = detail::session();
    s.rnd_state = (s.rnd_state * 16598013u + 12820163u) & 0xFFFFFFu;
    return static_cast<float>(s.rnd_state) / 16777216.0f;
}

} // namespace platform
