// The speaker's wave, shared by the window's and the browser's sound: a
// band-limited square wave, faded in and out, through a gentle low-pass.
#pragma once

namespace platform::detail {

inline constexpr double kCutoff = 5000.0; // low-pass corner, Hz
inline constexpr double kRamp = 0.002;    // seconds to fade in or out

// Band-limited step correction of a square wave at phase t (0..1) for a
// phase step of dt per sample.
inline double polyblep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace platform::detail
