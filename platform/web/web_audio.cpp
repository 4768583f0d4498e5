// Speaker sound in the browser. The synthesis is the window's: the same
// wave, level, filter and fades; only the latency is longer, because the
// page asks for samples only when the program gives the browser its turn.
#include "platform/web/web_audio.h"
#include "platform/square_wave.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

constexpr double kLatency = 0.12;  // seconds the sound lags the clock
constexpr double kResync = 0.35;   // a gap that makes the timeline jump
constexpr double kLevel = 0.12;    // peak level of the square wave

} // namespace

WebAudio::WebAudio(std::function<double()> clock) : clock_(std::move(clock)) {}

void WebAudio::add(double start, double end, double hz) {
    if (hz <= 0) return;
    segments_.push_back({start, end, hz});
    // A program that stopped listening to its own tones never leaves more
    // than a few seconds queued.
    while (segments_.size() > 4096)
        segments_.pop_front();
}

void WebAudio::fill(float* out, int n, double rate) {
    if (rate <= 0) rate = 48000;
    double target = clock_() - kLatency;
    // Follow the clock: jump when far off (start, a stall), else close a
    // tenth of the gap each time.
    if (time_ < 0 || std::fabs(time_ - target) > kResync)
        time_ = target;
    else
        time_ += 0.1 * (target - time_);
    const double step = 1.0 / rate;
    if (rate != rate_) {
        rate_ = rate;
        voice_.set_rate(rate);
    }
    for (int i = 0; i < n; ++i) {
        double t = time_ + i * step;
        while (!segments_.empty() && segments_.front().end <= t)
            segments_.pop_front();
        double hz = 0.0;
        if (!segments_.empty() && segments_.front().start <= t) hz = segments_.front().hz;
        out[i] = voice_.next(hz, kLevel);
    }
    time_ += n * step;
}

} // namespace platform::detail
