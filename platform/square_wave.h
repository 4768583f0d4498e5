// The speaker's wave, shared by the window's and the browser's sound: a
// band-limited square wave, faded in and out, through a gentle low-pass.
// Not installed: an internal part of the backends.
#pragma once

#include <algorithm>
#include <cmath>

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

// The speaker's voice, sample by sample: the square wave of the pitch
// asked for, faded in and out, through the low-pass filter.
class SquareVoice {
  public:
    // Prepares for rate samples a second.
    explicit SquareVoice(double rate = 48000.0) { set_rate(rate); }
    void set_rate(double rate) {
        step_ = 1.0 / rate;
        lowpass_step_ = 1.0 - std::exp(-2.0 * M_PI * kCutoff / rate);
        fade_step_ = step_ / kRamp;
    }

    // The next sample of a tone at hz whose peak is level; with hz 0 (or
    // less) the wave fades out at its last pitch instead of stopping dead.
    float next(double hz, double level) {
        if (hz > 0) {
            pitch_ = hz;
            amp_ = std::min(1.0, amp_ + fade_step_);
        } else {
            amp_ = std::max(0.0, amp_ - fade_step_);
        }
        double x = 0.0;
        if (amp_ > 0.0) {
            const double dt = pitch_ * step_;
            // A pitch above half the sample rate is left out.
            if (dt < 0.5) {
                double sq = phase_ < 0.5 ? 1.0 : -1.0;
                sq += polyblep(phase_, dt);
                sq -= polyblep(std::fmod(phase_ + 0.5, 1.0), dt);
                x = sq;
            }
            phase_ += dt;
            phase_ -= std::floor(phase_);
        } else {
            phase_ = 0.0;
        }
        lowpass_ += lowpass_step_ * (x * amp_ * level - lowpass_);
        return static_cast<float>(lowpass_);
    }

    // The pitch sounding, or fading out; meaningful while audible().
    double pitch() const { return pitch_; }
    // True while the wave sounds or fades.
    bool audible() const { return amp_ > 0.0; }

  private:
    double step_ = 0.0, lowpass_step_ = 0.0, fade_step_ = 0.0;
    double phase_ = 0.0;
    double amp_ = 0.0;
    double pitch_ = 0.0;
    double lowpass_ = 0.0;
};

} // namespace platform::detail
