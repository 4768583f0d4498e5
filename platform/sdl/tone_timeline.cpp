// Tone segments to samples (see tone_timeline.h): a band-limited square
// wave at a moderate level through a gentle low-pass filter.
#include "platform/sdl/tone_timeline.h"
#include "platform/square_wave.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

void ToneTimeline::add(double start, double end, double hz) {
    if (!(end > start)) return;
    segments_.push_back({start, end, hz > 0 ? hz : 0.0});
    // A program that stopped listening to its own tones never leaves more
    // than a few seconds queued.
    while (segments_.size() > 4096)
        segments_.pop_front();
}

void ToneTimeline::fill(float* out, int n, double clock, double level, double program) {
    const double target = clock - kLatency;
    // Follow the clock: jump when far off (start, a stall), else close a
    // part of the gap each time (a tenth between sounds, a hundredth while
    // a tone sounds, so that a tone is hardly shortened), which keeps every
    // tone whole although the device's callbacks come at uneven times.
    const bool sounding = !segments_.empty() && segments_.front().begun;
    if (time_ < 0 || std::fabs(time_ - target) > kResync)
        time_ = target;
    else
        time_ += (sounding ? 0.01 : 0.1) * (target - time_);
    const double step = 1.0 / rate_;
    for (int i = 0; i < n; ++i) {
        // Tones too old to be of use any more go; the others are played
        // from their start, however late they came.
        while (!segments_.empty() &&
               (segments_.front().end <= time_ &&
                (segments_.front().begun || segments_.front().end < target - kResync)))
            segments_.pop_front();
        double hz = 0.0;
        bool hold = false;
        if (!segments_.empty()) {
            Segment& s = segments_.front();
            if (!s.begun && time_ > s.start) time_ = s.start;
            if (s.start <= time_) {
                s.begun = true;
                hz = s.hz;
                last_end_ = s.end;
                held_ = 0.0;
            }
        } else if (voice_.audible() && held_ < kHold && program < last_end_) {
            // Out of tones in the middle of a sound: the last pitch goes on
            // while the timeline waits for the program's next tone.
            hold = true;
            hz = voice_.pitch();
            held_ += step;
        }
        out[i] = voice_.next(hz, level);
        if (!hold) time_ += step;
    }
}

} // namespace platform::detail
