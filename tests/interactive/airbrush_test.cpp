// spray at a steady rate: passes by the session clock, not by the polls.
#include "harness.h"

#include "platform/clock.h"
#include "tools/spray.h"

namespace interactive {
namespace {

using AirbrushTest = ToolTest;

// Random numbers drawn since the session started: the position of the next
// number in the generator's fixed sequence.
int numbers_drawn(int limit) {
    const float next = platform::rnd();
    platform::Options o;
    o.headless = true;
    platform::start(o);
    for (int i = 0; i < limit; ++i)
        if (platform::rnd() == next) return i;
    return -1;
}

std::string hold_ms(double press, double release) {
    auto tick = [](double ms) { return std::to_string(ms / 1000.0 * 18.2); };
    return "at " + tick(press) + " mouse 100 100 1\nat " + tick(release) +
           " mouse 100 100 0\nat " + tick(release + 100) + " mouse 100 100 3\n";
}

TEST_F(AirbrushTest, PassesFollowTheClockNotThePolls) {
    struct Case {
        double rate;
        int first;
        double held_ms;
        int passes; // four random pairs a pass
    };
    const Case cases[] = {
        {250, 4, 50, 4 + 12},   {250, 4, 1000, 4 + 250}, {1000, 1, 50, 1 + 50},
        {250, 0, 50, 1 + 12},   // at least one pass at the press
        {0, 4, 50, 500},        // no rate: one pass a poll (0.1 ms of headless time)
    };
    for (const Case& c : cases) {
        start(hold_ms(100, 100 + c.held_ms));
        luminar::spray(1, c.rate, c.first);
        const int pairs = numbers_drawn(100000) / 2;
        EXPECT_NEAR(pairs / 4.0, c.passes, 1.0) << c.rate << " " << c.held_ms;
        platform::stop();
    }
}

TEST_F(AirbrushTest, ATapSpecklesAndAHeldButtonFillsGradually) {
    int cells[3] = {};
    const double held[3] = {50, 300, 3000};
    for (int i = 0; i < 3; ++i) {
        start(hold_ms(100, 100 + held[i]));
        luminar::setfgd(40);
        luminar::spray(1, 250, 4);
        for (int p = 0; p < platform::kScreenBytes; ++p)
            cells[i] += platform::screen()[p] == 40;
        platform::stop();
    }
    EXPECT_LT(cells[0], 177 / 3) << "a 50 ms tap";
    EXPECT_GT(cells[1], cells[0]);
    EXPECT_LT(cells[1], 177);
    EXPECT_EQ(cells[2], 177) << "held long enough, the whole disc";
}

} // namespace
} // namespace interactive
