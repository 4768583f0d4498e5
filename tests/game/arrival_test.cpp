// The routines that run between the frames' moves, alone on a headless
// screen: the crosshair of tick, the next missile's pause and alert, the
// start of a missile and its random draws, and the keyboard flush.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/drawinfo.h"
#include "game/module.h"
#include "imagefile/pcx.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/session.h"
#include "platform/sound.h"
#include "tools/flushkeys.h"

namespace ks = kestrevance;
using luminar::detail::drawinfo;

namespace {

void start(const std::string& script = "") {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    platform::start(o);
    ASSERT_TRUE(platform::set_graphics_mode());
    luminar::reset_drawinfo();
    ks::g = ks::State{};
    ks::g.siren = "T255L63CDEFGABAGFEDCDEFGABAGFED";
}

// The seed whose next two draws of rndint (319) are a and b, or -1.
int seed_for(int a, int b) {
    for (int s = 0; s < 65536; ++s) {
        drawinfo.seed = static_cast<std::uint16_t>(s);
        if (luminar::rndint(319) == a && luminar::rndint(319) == b) return s;
    }
    return -1;
}

// Trace lines of this session from index from on, without their time and
// without the colour table writes of the flicker.
std::vector<std::string> trace_from(std::size_t from) {
    const auto& t = platform::trace_lines();
    std::vector<std::string> r;
    for (std::size_t i = from; i < t.size(); ++i) {
        std::string line = t[i].substr(t[i].find(' ') + 1);
        if (line.rfind("dac ", 0) != 0) r.push_back(std::move(line));
    }
    return r;
}

} // namespace

TEST(Tick, CrosshairShowsAGapAndIsErasedCompletelyAlsoAtTheEdges) {
    struct Case {
        int x, y;
    };
    const Case cases[] = {{160, 100}, {2, 197}, {319, 0}, {0, 199}, {316, 4}};
    const std::string shot = std::string(LUMINAR_BINARY_DIR) + "/test_game_crosshair.pcx";
    for (const Case& c : cases) {
        // The shot is taken while the second tick's tone waits out the
        // first one, with that tick's crosshair on the screen.
        start("at 0 mouse " + std::to_string(c.x) + " " + std::to_string(c.y) + " 0\nat 0.5 shot " +
              shot + "\n");
        std::uint8_t* screen = platform::screen();
        for (int i = 0; i < platform::kScreenBytes; ++i)
            screen[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
        const std::vector<std::uint8_t> before(screen, screen + platform::kScreenBytes);
        ks::tick();
        ks::tick();
        EXPECT_TRUE(std::equal(before.begin(), before.end(), screen)) << c.x << "," << c.y;

        // The arms run 5 pixels each way, their ends moved onto the screen;
        // the centre is inverted by both arms and keeps its colour.
        std::vector<std::uint8_t> want = before;
        for (int x = std::max(c.x - 5, 0); x <= std::min(c.x + 5, 319); ++x)
            want[x + 320 * c.y] ^= 255;
        for (int y = std::max(c.y - 5, 0); y <= std::min(c.y + 5, 199); ++y)
            want[c.x + 320 * y] ^= 255;
        EXPECT_EQ(want[c.x + 320 * c.y], before[c.x + 320 * c.y]);
        luminar::loadpcx(shot);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), screen)) << c.x << "," << c.y;
        platform::stop();
        std::remove(shot.c_str());
    }
}

TEST(Arrival, SpawnedMissileDriftsByTheTruncatedQuotientTowardsItsTarget) {
    // (tx - mx) / 145 truncated towards zero; the start column is drawn
    // before the target.
    struct Case {
        int mx, tx, mdx;
    };
    const Case cases[] = {{100, 300, 1}, {290, 0, -2}, {296, 6, -2}, {289, 0, -1},  {300, 155, -1},
                          {300, 156, 0}, {191, 47, 0}, {9, 153, 0},  {147, 292, 1}, {12, 302, 2}};
    start();
    for (const Case& c : cases) {
        const int seed = seed_for(c.mx, c.tx);
        ASSERT_GE(seed, 0) << c.mx << "," << c.tx;
        drawinfo.seed = static_cast<std::uint16_t>(seed);
        ks::g.missilesleft = 7;
        ks::g.interceptorsleft = 3;
        ks::g.speed = 3;
        ks::spawnmissile();
        EXPECT_EQ(ks::g.missileon, -1);
        EXPECT_EQ(ks::g.mx, c.mx);
        EXPECT_EQ(ks::g.my, 10);
        EXPECT_EQ(ks::g.mdx, c.mdx) << c.mx << " -> " << c.tx;
        EXPECT_EQ(ks::g.missilesleft, 6);
    }
    platform::stop();
}

TEST(Arrival, FallSpeedComesFromTheSettingUntilTheInterceptorsAreGone) {
    struct Case {
        int interceptors, speed, mdy;
    };
    const Case cases[] = {{24, 3, 3}, {1, 1, 1},  {1, 8, 8},   {24, 0, 2},
                          {24, 9, 2}, {0, 3, 10}, {-3, 8, 10}, {0, 0, 10}};
    start();
    for (const Case& c : cases) {
        ks::g.missilesleft = 5;
        ks::g.interceptorsleft = static_cast<ks::i16>(c.interceptors);
        ks::g.speed = static_cast<ks::i16>(c.speed);
        ks::spawnmissile();
        EXPECT_EQ(ks::g.mdy, c.mdy) << c.interceptors << " left, speed " << c.speed;
    }
    // None left to come: nothing starts, nothing is drawn, the count goes on
    // down.
    ks::g.missilesleft = 0;
    const std::uint16_t seed = drawinfo.seed;
    ks::spawnmissile();
    EXPECT_EQ(ks::g.missileon, 0);
    EXPECT_EQ(ks::g.missilesleft, -1);
    EXPECT_EQ(drawinfo.seed, seed);
    platform::stop();
}

TEST(Arrival, NextMissileWaitsOneToFiftyTicksSoundsTheSirenTwiceThenStarts) {
    start();
    for (std::uint16_t seed : {0, 4321, 65535}) {
        // What the draws will be: the pause, four flicker colours a tick,
        // then the start column and the target.
        drawinfo.seed = seed;
        const int w = luminar::rndint(50);
        for (int i = 0; i < 4 * (w + 1); ++i)
            luminar::rndint(32);
        const int mx = luminar::rndint(319);
        const int tx = luminar::rndint(319);
        const std::uint16_t after = drawinfo.seed;

        drawinfo.seed = seed;
        ks::g.missilesleft = 24;
        ks::g.interceptorsleft = 24;
        ks::g.missileon = 0;
        ks::g.soundon = -1;
        int ticks = 0;
        ks::set_tick_observer([&](const ks::State& s) {
            ++ticks;
            EXPECT_EQ(s.missileon, 0); // nothing flies during the pause
        });
        const std::size_t from = platform::trace_lines().size();
        ks::next_missile();
        ks::set_tick_observer({});

        EXPECT_EQ(ticks, w + 1) << "seed " << seed;
        EXPECT_EQ(ks::g.mx, mx);
        EXPECT_EQ(ks::g.mdx, (tx - mx) / 145);
        EXPECT_EQ(drawinfo.seed, after);
        // One frame tone a tick, then the siren twice, then the status line.
        const std::vector<std::string> t = trace_from(from);
        ASSERT_EQ(t.size(), static_cast<std::size_t>(w + 1 + 3));
        for (int i = 0; i <= w; ++i)
            EXPECT_EQ(t[i].rfind("tone ", 0), 0u) << t[i];
        EXPECT_EQ(t[w + 1], "play " + ks::g.siren);
        EXPECT_EQ(t[w + 2], "play " + ks::g.siren);
        EXPECT_EQ(t[w + 3], "print 1 7 Impacted:  0 Intercepted:  0");
    }
    platform::stop();
}

TEST(Arrival, WithoutInterceptorsOrMissilesTheNextComesAtOnce) {
    struct Case {
        int missiles, interceptors, missileon, mdy;
    };
    const Case cases[] = {{5, 0, -1, 10}, {5, -2, -1, 10}, {0, 24, 0, 0}};
    start();
    for (const Case& c : cases) {
        drawinfo.seed = 777;
        const int mx = luminar::rndint(319);
        drawinfo.seed = 777;
        ks::g.missilesleft = static_cast<ks::i16>(c.missiles);
        ks::g.interceptorsleft = static_cast<ks::i16>(c.interceptors);
        ks::g.mdy = 0;
        int ticks = 0;
        ks::set_tick_observer([&](const ks::State&) { ++ticks; });
        const std::size_t from = platform::trace_lines().size();
        ks::next_missile();
        ks::set_tick_observer({});
        EXPECT_EQ(ticks, 0);
        // No pause and no alert: only the status line.
        EXPECT_EQ(trace_from(from),
                  std::vector<std::string>{"print 1 7 Impacted:  0 Intercepted:  0"});
        EXPECT_EQ(ks::g.missileon, c.missileon);
        EXPECT_EQ(ks::g.missilesleft, c.missiles - 1);
        EXPECT_EQ(ks::g.mdy, c.mdy);
        if (c.missileon) {
            EXPECT_EQ(ks::g.mx, mx);
        }
    }
    platform::stop();
}

TEST(Flushkeys, DropsEveryWaitingKeyAndReturnsAtOnceWhenNoneWaits) {
    start("at 0 key a\nat 0 key b\nat 0 key c\nat 5 key d\n");
    platform::tone(30000, 1); // the three keys arrive while the tone waits
    platform::tone(30000, 1);
    luminar::flushkeys();
    EXPECT_EQ(platform::inkey(), "");

    // An empty buffer: one look, no wait.
    const double t = platform::elapsed_seconds();
    luminar::flushkeys();
    EXPECT_LT(platform::elapsed_seconds() - t, 0.001);

    // A key that comes later is not lost.
    std::string k;
    while (k.empty())
        k = platform::inkey();
    EXPECT_EQ(k, "d");
    platform::stop();
}
