// Speaker sound in the browser: tone segments scheduled on the session
// clock, rendered as the window renders them (a band-limited square wave at
// a moderate level through a gentle low-pass filter) into the sample blocks
// that the page's WebAudio node asks for.
#pragma once

#include <deque>
#include <functional>

#include "platform/square_wave.h"

namespace platform::detail {

class WebAudio {
  public:
    explicit WebAudio(std::function<double()> clock);
    // A tone from start to end (session seconds); hz <= 0 is silence.
    void add(double start, double end, double hz);
    // Renders n samples at rate Hz: the sound of the session clock's time
    // a fixed latency ago.
    void fill(float* out, int n, double rate);

  private:
    struct Segment {
        double start, end, hz;
    };
    std::function<double()> clock_;
    std::deque<Segment> segments_;
    double time_ = -1.0; // session time of the next sample
    double rate_ = 0.0;  // the sample rate the voice is set for
    SquareVoice voice_;
};

} // namespace platform::detail
