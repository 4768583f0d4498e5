// The speaker's sound as samples: tone segments scheduled on the session
// clock, rendered along an audio timeline that follows the clock a fixed
// latency behind. No SDL here, so that tests can drive it with any clock.
//
// The timeline never skips the start of a tone: a tone handed over after
// the timeline has passed its start (the program ran late) is played from
// its start. When the tones run out while the last one sounds and the
// program's own clock has not reached that tone's end yet (it is late with
// the next one), the last pitch holds, for kHold at most, and the timeline
// waits, so a continuous sound has no gaps. A sound whose program has gone
// past its end fades out at once.
#pragma once

#include <deque>

#include "platform/square_wave.h"

namespace platform::detail {

class ToneTimeline {
  public:
    static constexpr double kLatency = 0.05; // seconds the sound lags the clock
    static constexpr double kResync = 0.25;  // a drift that makes the timeline jump
    static constexpr double kHold = 0.12;    // longest wait for the next tone

    explicit ToneTimeline(int rate) : rate_(rate), voice_(rate) {}
    // A segment from start to end (session seconds); hz <= 0 is silence.
    // Segments come in the order of their starts.
    void add(double start, double end, double hz);
    // Renders n samples at the given session clock reading (-1..1 floats
    // at the given level, 0..1 of full scale); program is where the
    // program's own (virtual) clock stands.
    void fill(float* out, int n, double clock, double level, double program);
    // The next fill takes up the clock afresh (after a pause).
    void resync() { time_ = -1.0; }
    std::size_t queued() const { return segments_.size(); }

  private:
    struct Segment {
        double start, end, hz;
        bool begun = false;
    };
    int rate_;
    std::deque<Segment> segments_;
    double time_ = -1.0; // session time of the next sample
    double held_ = 0.0;  // seconds the timeline has waited for the next tone
    double last_end_ = 0.0; // end of the last tone begun
    SquareVoice voice_;
};

} // namespace platform::detail
