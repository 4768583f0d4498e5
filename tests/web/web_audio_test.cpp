// The page's speaker sound: what the sample blocks hold for tone segments
// on the session clock (pitch, level, silence, fades, the lag behind the
// clock).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/web/web_audio.h"

namespace {

using platform::detail::WebAudio;

constexpr double kRate = 48000.0;

// Renders the sound of session time [from, to) in blocks of 1024 samples,
// the clock reading each block's end (plus the sound's lag) when asked.
struct Render {
    double clock = 0.0;
    WebAudio audio{[this] { return clock; }};
    std::vector<float> run(double from, double to, double lag) {
        std::vector<float> out;
        const int block = 1024;
        clock = from + lag;
        while (out.size() < static_cast<std::size_t>((to - from) * kRate)) {
            float buf[block];
            audio.fill(buf, block, kRate);
            out.insert(out.end(), buf, buf + block);
            clock += block / kRate;
        }
        return out;
    }
};

double peak(const std::vector<float>& v, std::size_t a, std::size_t b) {
    double p = 0;
    for (std::size_t i = a; i < b && i < v.size(); ++i)
        p = std::max(p, std::fabs(static_cast<double>(v[i])));
    return p;
}

int sign_changes(const std::vector<float>& v, std::size_t a, std::size_t b) {
    int n = 0;
    for (std::size_t i = a + 1; i < b && i < v.size(); ++i)
        if ((v[i - 1] >= 0) != (v[i] >= 0)) ++n;
    return n;
}

TEST(WebAudio, TonesSoundAtTheirPitchAndLevelAndStopAtTheirEnd) {
    struct Case {
        double hz;
    } cases[] = {{110.0}, {440.0}, {1000.0}, {3000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        Render r;
        // The sound lags the clock; rendering with the clock that far ahead
        // puts sample 0 at session time 1.0.
        const double lag = 0.12;
        r.audio.add(1.0, 1.5, c.hz);
        auto s = r.run(1.0, 2.0, lag);
        const auto at = [](double t) { return static_cast<std::size_t>((t - 1.0) * kRate); };
        // Inside the tone (past the fade-in): the pitch within a percent,
        // the square wave's level (0.12 before the filter's ripple).
        const int changes = sign_changes(s, at(1.1), at(1.4));
        EXPECT_NEAR(changes / 2.0 / 0.3, c.hz, c.hz * 0.01 + 4);
        EXPECT_GT(peak(s, at(1.1), at(1.4)), 0.09);
        EXPECT_LT(peak(s, at(1.1), at(1.4)), 0.16);
        // Fades out within a few milliseconds of the end, then silence.
        EXPECT_LT(peak(s, at(1.51), at(2.0)), 1e-3);
    }
}

TEST(WebAudio, SilenceAndTonesOfNoPitchGiveNothing) {
    Render r;
    r.audio.add(0.0, 1.0, 0.0);
    r.audio.add(0.2, 0.4, -5.0);
    auto s = r.run(0.0, 0.8, 0.12);
    EXPECT_EQ(peak(s, 0, s.size()), 0.0);
}

} // namespace
