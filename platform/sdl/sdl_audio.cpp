// Speaker sound through SDL audio.
//
// The tone service times itself on the session clock and hands each tone
// here as a segment with its start and end. The audio callback renders the
// segments along its own timeline, which follows the session clock a fixed
// latency behind (pulled back gently when the two drift apart), so the pacing of a
// program never depends on the audio device.
#include "platform/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::detail {

namespace {

constexpr double kLatency = 0.05;  // seconds the sound lags the clock
constexpr double kResync = 0.25;   // a gap that makes the timeline jump
constexpr double kLevel = 0.12;    // peak level of the square wave
constexpr double kCutoff = 5000.0; // low-pass corner, Hz
constexpr double kRamp = 0.002;    // seconds to fade in or out

// Band-limited step correction of a square wave.
double polyblep(double t, double dt) {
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

} // namespace

namespace {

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
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::add(double start, double end, double hz) {
    if (!device_ || hz <= 0) return;
    SDL_LockAudioDevice(device_);
    segments_.push_back({start, end, hz});
    // A program that stopped listening to its own tones never leaves more
    // than a few seconds queued.
    while (segments_.size() > 4096)
        segments_.pop_front();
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
    double target = clock_() - kLatency;
    // Follow the clock: jump when far off (start, a stall), else close a
    // tenth of the gap each time, which keeps every tone whole although
    // the device's callbacks come at uneven times.
    if (resync_.exchange(false)) time_ = -1.0;
    if (time_ < 0 || std::fabs(time_ - target) > kResync)
        time_ = target;
    else
        time_ += 0.1 * (target - time_);
    const double step = 1.0 / rate_;
    const double lp = 1.0 - std::exp(-2.0 * M_PI * kCutoff / rate_);
    const double ramp = step / kRamp;
    const double level = kLevel * volume_.load();
    for (int i = 0; i < n; ++i) {
        double t = time_ + i * step;
        while (!segments_.empty() && segments_.front().end <= t)
            segments_.pop_front();
        double hz = 0.0;
        if (!segments_.empty() && segments_.front().start <= t) hz = segments_.front().hz;
        if (hz > 0) {
            last_hz_ = hz;
            amp_ = std::min(1.0, amp_ + ramp);
        } else {
            amp_ = std::max(0.0, amp_ - ramp);
        }
        double x = 0.0;
        if (amp_ > 0.0) {
            // The wave fades out at its last pitch instead of stopping dead.
            double dt = last_hz_ * step;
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
        lowpass_ += lp * (x * amp_ * level - lowpass_);
        out[i] = static_cast<float>(lowpass_);
    }
    time_ += n * step;
}

} // namespace platform::detail
