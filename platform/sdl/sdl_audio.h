// Speaker sound through SDL audio: tone segments scheduled on the session
// clock, played as a band-limited square wave at a moderate level through
// a gentle low-pass filter.
#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>

#include "platform/sdl/tone_timeline.h"

namespace platform::detail {

class SdlAudio {
  public:
    // Opens the default audio device; works silently when there is none.
    explicit SdlAudio(std::function<double()> clock);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() const { return device_ != 0; }
    // A tone from start to end (session seconds); hz <= 0 is silence.
    void add(double start, double end, double hz);
    // Sound level in percent of the full level (0..100).
    void set_volume(int percent);
    // Stops the sound while the session clock stands still; going on
    // again picks up the clock where it is.
    void pause(bool paused);
    // Where the program's own clock stands (its next tone starts no earlier).
    void program_at(double t) { program_.store(t, std::memory_order_relaxed); }

  private:
    static void callback(void* self, Uint8* stream, int len);
    void fill(float* out, int n);

    std::function<double()> clock_;
    std::atomic<double> volume_{1.0};
    std::atomic<double> program_{0.0};
    std::atomic<bool> resync_{false};
    SDL_AudioDeviceID device_ = 0;
    ToneTimeline timeline_{48000}; // guarded by the device lock
};

} // namespace platform::detail
