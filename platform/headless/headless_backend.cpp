// Headless backend: no window, no audio, and a virtual clock that never
// sleeps. Virtual time starts at 0 (the clock shows midnight unless the
// script's "clock" line says otherwise) and moves only:
//  - with waits (tones, retrace waits, tunes), straight to their end;
//  - by kPollStep (0.1 ms) at every input poll (mouse reads, inkey), so a
//    loop that only polls still moves on and meets its script events.
#include "platform/internal.h"

namespace platform::detail {

namespace {

std::function<void()> g_poll_hook;

class HeadlessBackend final : public Backend {
  public:
    bool headless() const override { return true; }
    double now() override { return time_; }
    void poll() override {
        time_ += kPollStep;
        if (g_poll_hook) g_poll_hook();
    }
    void wait_until(double t) override {
        if (t > time_) time_ = t;
    }
    void set_time(double t) override { time_ = t; }

  private:
    double time_ = 0.0;
};

} // namespace

void set_headless_poll_hook(std::function<void()> hook) {
    g_poll_hook = std::move(hook);
}

std::unique_ptr<Backend> make_headless_backend() {
    return std::make_unique<HeadlessBackend>();
}

} // namespace platform::detail
