// The speaker's audio timeline: tones handed over late are played whole,
// a continuous sound has no gaps while the program is a little late with
// its next tone, and a sound that ends fades out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/tone_timeline.h"

namespace {

using platform::detail::ToneTimeline;

constexpr int kRate = 48000;
constexpr int kBlock = 480; // 10 ms a callback
constexpr double kLevel = 0.1;
constexpr double kTick = 1.0 / 18.2;

// A program making back-to-back one-tick tones, each handed over late by
// lateness(k) seconds after its start, with the device asking for a block
// every 10 ms of the clock. Returns the samples.
std::vector<float> play(int tones, double (*lateness)(int), double hz_of_silent = 0) {
    ToneTimeline tl(kRate);
    std::vector<float> out;
    int next = 0;
    for (double clock = 0; clock < tones * kTick + 0.5; clock += double(kBlock) / kRate) {
        while (next < tones && next * kTick + lateness(next) <= clock) {
            tl.add(next * kTick, (next + 1) * kTick, next % 4 == 3 ? hz_of_silent : 700.0 - next);
            ++next;
        }
        std::vector<float> block(kBlock);
        // A late program's own clock is short of the end of its last tone.
        const double program = next < tones ? (next - 0.5) * kTick : clock;
        tl.fill(block.data(), kBlock, clock, kLevel, program);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// The longest run of samples below a tenth of the level, between the first
// and the last loud sample, in seconds; and the seconds of sound in all.
void measure(const std::vector<float>& s, double& longest_gap, double& loud) {
    std::size_t first = s.size(), last = 0, run = 0, longest = 0, count = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > 0.5 * kLevel) {
            first = std::min(first, i);
            last = i;
            ++count;
        }
    for (std::size_t i = first; i <= last && i < s.size(); ++i) {
        run = std::fabs(s[i]) < 0.1 * kLevel ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    longest_gap = double(longest) / kRate;
    loud = double(count) / kRate;
}

TEST(ToneTimeline, ContinuousSoundHasNoGapsWhenTonesComeLate) {
    const struct {
        const char* what;
        double (*lateness)(int);
    } cases[] = {
        {"on time", [](int) { return -0.02; }},
        {"late by up to 80 ms", [](int k) { return 0.01 * (k % 9); }},
        {"a stall of 100 ms now and then", [](int k) { return k % 7 == 0 ? 0.1 : 0.0; }},
    };
    for (const auto& c : cases) {
        double gap = 0, loud = 0;
        // Every tone audible: one continuous sound of 30 ticks.
        measure(play(30, c.lateness, 650.0), gap, loud);
        EXPECT_LT(gap, 0.002) << c.what;
        EXPECT_GT(loud, 30 * kTick * 0.9) << c.what;
    }
}

TEST(ToneTimeline, LateToneIsPlayedWholeAndSilenceStaysSilent) {
    ToneTimeline tl(kRate);
    std::vector<float> block(kBlock);
    tl.fill(block.data(), kBlock, 1.0, kLevel, 1.0); // the timeline is at 0.95
    // A 50 ms tone that began before the timeline got here.
    tl.add(0.80, 0.85, 440.0);
    std::vector<float> out;
    for (double clock = 1.01; clock < 1.3; clock += 0.01) {
        tl.fill(block.data(), kBlock, clock, kLevel, clock);
        out.insert(out.end(), block.begin(), block.end());
    }
    double gap = 0, loud = 0;
    measure(out, gap, loud);
    EXPECT_NEAR(loud, 0.048, 0.006);
    // Then it fades: the last 0.1 s are silent.
    for (std::size_t i = out.size() - kRate / 10; i < out.size(); ++i)
        ASSERT_LT(std::fabs(out[i]), 1e-3) << i;
    // Silent segments make no sound and hold nothing.
    ToneTimeline quiet(kRate);
    quiet.add(0.0, 0.2, 0.0);
    quiet.fill(block.data(), kBlock, 0.1, kLevel, 0.0);
    for (float v : block)
        EXPECT_EQ(v, 0.0f);
}

} // namespace
