// Speaker sound through SDL audio.
//
// The tone service times itself on the session clock and hands each tone
// here as a segment with its start and end. The audio callback renders the
// segments along its own timeline, which follows the session clock a fixed
// latency behind (see tone_timeline.h), so the pacing of a program never
// depends on the audio device.
#include "platform/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::detail {

namespace {

constexpr double kLevel = 0.12; // peak level of the square wave

// Keeps stderr quiet while it lives. Sound libraries under SDL (ALSA's
// configuration reader above all) print their own complaints while SDL
// looks for a device; a machine without one plays silently instead.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

} // namespace

SdlAudio::SdlAudio(std::function<double()> clock) : clock_(std::move(clock)) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return;
    timeline_ = ToneTimeline(have.freq);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::add(double start, double end, double hz) {
    if (!device_) return;
    // Silent segments go in too: they tell the timeline that the program
    // is on time, so that it does not hold the last pitch for them.
    SDL_LockAudioDevice(device_);
    timeline_.add(start, end, hz);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::set_volume(int percent) {
    volume_ = std::clamp(percent, 0, 100) / 100.0;
}

void SdlAudio::pause(bool paused) {
    if (!device_) return;
    if (!paused) resync_ = true;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
    static_cast<SdlAudio*>(self)->fill(reinterpret_cast<float*>(stream),
                                       len / static_cast<int>(sizeof(float)));
}

void SdlAudio::fill(float* out, int n) {
    if (resync_.exchange(false)) timeline_.resync();
    timeline_.fill(out, n, clock_(), kLevel * volume_.load(),
                   program_.load(std::memory_order_relaxed));
}

} // namespace platform::detail
