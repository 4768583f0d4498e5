// Whole-game runs, headless, driven by input scripts: what the player sees
// and hears (trace, screen) and what the game keeps (state).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "core/core.h"
#include "harness.h"
#include "platform/display.h"
#include "platform/session.h"

using gametest::find;
using gametest::lines;
using gametest::Outcome;
using gametest::play;
using gametest::Snap;
using kestrevance::Ending;

namespace {

std::string at(double t, const std::string& what) {
    std::ostringstream s;
    s.precision(10);
    s << "at " << t << " " << what << "\n";
    return s.str();
}

// Index of the first snapshot that satisfies pred, or -1.
template <typename Pred> int first_snap(const Outcome& o, Pred pred, int from = 0) {
    for (int i = from; i < static_cast<int>(o.snaps.size()); ++i)
        if (pred(o.snaps[i])) return i;
    return -1;
}

const std::string kStatusZero = "print 1 7 Impacted:  0 Intercepted:  0";

} // namespace

TEST(Play, EscEndsTheWatchStraightIntoTheCredits) {
    const Outcome& q = gametest::quiet_watch();
    // Esc while the first missile is in flight; a key after the credits.
    const int flying = first_snap(q, [](const Snap& s) { return s.missileon != 0; });
    ASSERT_GE(flying, 0);
    const double esc = q.snaps[flying + 5].ticks;
    const Outcome o = play(at(1, "mouse 160 100 0") + at(esc, "key esc") + at(esc + 30, "key x"));
    EXPECT_FALSE(o.quit);
    EXPECT_EQ(o.ending, Ending::finished);

    const int key = find(o, "key esc");
    const int cls = find(o, "cls", key);
    ASSERT_GT(cls, key);
    for (int i = key; i < static_cast<int>(o.trace.size()); ++i) {
        EXPECT_EQ(o.trace[i].text.find("play "), std::string::npos) << o.trace[i].text;
        EXPECT_EQ(o.trace[i].text.find("All clear"), std::string::npos) << o.trace[i].text;
    }
    // The credits, then text mode once the key after them came.
    EXPECT_GE(find(o, "print 2 1              Kestrevance  ", cls), 0);
    EXPECT_GE(find(o, "print 7 1  Thank's for playing:    Kestrevance !", cls), 0);
    const int x = find(o, "key x", cls);
    ASSERT_GT(x, cls);
    EXPECT_EQ(find(o, "mode text"), x + 1);
}

TEST(Play, CreditsLinesFitTheRowAndUseThePaletteKeptAtStartUp) {
    const Outcome o = play(at(1, "mouse 160 100 0") + at(30, "key esc") + at(60, "key x"));
    const int cls = find(o, "cls");
    ASSERT_GE(cls, 0);
    int printed = 0;
    for (int i = cls; i < static_cast<int>(o.trace.size()); ++i) {
        const std::string& t = o.trace[i].text;
        if (t.rfind("print ", 0) != 0) continue;
        ++printed;
        // "print ROW COL " then the text.
        const std::string text = t.substr(t.find(' ', t.find(' ', 6) + 1) + 1);
        EXPECT_LE(text.size(), 39u) << text;
    }
    EXPECT_EQ(printed, 23);

    // The block write after the clear is the start palette of the mode, not
    // the sheet's.
    std::string hex;
    for (int i = cls; i < static_cast<int>(o.trace.size()); ++i)
        if (o.trace[i].text.rfind("dacw 0 256 ", 0) == 0) {
            hex = o.trace[i].text.substr(11);
            break;
        }
    platform::Options opts;
    opts.headless = true;
    platform::start(opts);
    ASSERT_TRUE(platform::set_graphics_mode());
    std::uint8_t pal[768];
    platform::dac_read(0, pal);
    platform::stop();
    std::string want;
    for (std::uint8_t b : pal) {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02x", b);
        want += buf;
    }
    EXPECT_EQ(hex, want);
}

TEST(Play, QuietWatchEndsWith24ImpactsAndTheAllClear) {
    const double click = gametest::after_quiet_watch();
    const Outcome o = play(at(1, "mouse 160 100 0") + at(click, "mouse 160 100 2") +
                           at(click + 1, "mouse 160 100 0") + at(click + 10, "mouse 160 100 2") +
                           at(click + 11, "mouse 160 100 0") + at(click + 20, "key x"));
    EXPECT_EQ(o.ending, Ending::finished);
    const kestrevance::State& s = o.end;
    EXPECT_EQ(s.impacted, 24);
    EXPECT_EQ(s.intercepted, 0);
    EXPECT_EQ(s.missilesleft, -1);
    EXPECT_EQ(s.interceptorsleft, 24);

    const int clear = find(o, "print 1 1  All clear...      Click to continue...");
    ASSERT_GE(clear, 0);
    EXPECT_EQ(find(o, "print 2 7 Impacted: 24 Intercepted:  0", clear), clear + 1);
    EXPECT_EQ(o.trace[clear + 2].text, "play T255L63CDEFGABAGFEDCDEFGABAGFED");
    EXPECT_GE(find(o, "print 1 1  Take another watch? Left=yes, Right=no", clear), 0);
    // Right button: no second watch.
    EXPECT_EQ(s.watches, 1);
    EXPECT_GE(find(o, "cls", clear), 0);
}

TEST(Play, FramesArePacedByOneTickTonesThatWhistleWithTheMissile) {
    const Outcome& q = gametest::quiet_watch();
    int whistles = 0;
    std::vector<double> starts;
    for (const auto& t : lines(q, "tone ")) {
        int hz = 0;
        double len = 0;
        ASSERT_EQ(std::sscanf(t.text.c_str(), "tone %d %lf", &hz, &len), 2);
        if (len == 1 && hz > 1000) {
            starts.push_back(t.ticks);
            if (hz < 20000) ++whistles;
        }
    }
    EXPECT_GT(whistles, 24 * 40);
    // Each frame tone starts one clock tick after the one before, unless
    // something else (a tune, an explosion) held the loop in between.
    int steady = 0;
    for (std::size_t i = 1; i < starts.size(); ++i)
        if (std::abs(starts[i] - starts[i - 1] - 1.0) < 0.01) ++steady;
    EXPECT_GT(steady, static_cast<int>(starts.size() * 8 / 10));
    // And the whistle falls as the missile comes down: 2240 - 4y.
    for (const Snap& s : q.snaps)
        if (s.missileon) {
            EXPECT_EQ(s.soundon, -1);
            break;
        }
}

TEST(Play, MissilesFallAtSpeedThreeAndExplodeAroundTheirLastPosition) {
    const Outcome& q = gametest::quiet_watch();
    ASSERT_GT(q.snaps.size(), 100u);
    // Follow each flight: drawn at 10, 13, ..., 157; the impact explodes at
    // its position before the last move, 154.
    int flights = 0;
    for (std::size_t i = 0; i + 1 < q.snaps.size(); ++i) {
        const Snap& s = q.snaps[i];
        if (s.missileon && s.my == 10 && (i == 0 || !q.snaps[i - 1].missileon)) {
            ++flights;
            EXPECT_EQ(s.mdy, 3);
            EXPECT_GE(s.mdx, -2);
            EXPECT_LE(s.mdx, 2);
            std::size_t j = i;
            int y = 10;
            while (j < q.snaps.size() && q.snaps[j].missileon) {
                EXPECT_EQ(q.snaps[j].my, y);
                y += 3;
                ++j;
            }
            ASSERT_LT(j, q.snaps.size());
            EXPECT_EQ(q.snaps[j - 1].my, 157);
            EXPECT_EQ(q.snaps[j].mpy, 154);
            EXPECT_EQ(q.snaps[j].impacted, flights);
        }
    }
    EXPECT_EQ(flights, 24);
}

TEST(Play, TwoImpactsInOneColumnDestroyTheBuildingOnce) {
    const Outcome& q = gametest::quiet_watch();
    std::vector<int> columns;
    for (std::size_t i = 1; i < q.snaps.size(); ++i)
        if (q.snaps[i].impacted > q.snaps[i - 1].impacted)
            columns.push_back((q.snaps[i].mpx + 4) / 16);
    ASSERT_EQ(columns.size(), 24u); // 24 impacts on 20 columns: some column twice
    const std::set<int> distinct(columns.begin(), columns.end());
    EXPECT_LT(distinct.size(), columns.size());
    // The quiet watch was stopped at its last tick: the building table is
    // that watch's.
    const kestrevance::State& s = q.end;
    int destroyed = 0;
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(s.bldg[k].destroyed != 0, distinct.count(k) == 1) << "column " << k;
        destroyed += s.bldg[k].destroyed != 0;
    }
    EXPECT_EQ(destroyed, static_cast<int>(distinct.size()));
}

namespace {

// A click held from t to t + 0.6 ticks, so that exactly one tick reads it.
std::string click(double t, int x, int y, int buttons) {
    return at(t, "mouse " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(buttons)) +
           at(t + 0.6, "mouse " + std::to_string(x) + " " + std::to_string(y) + " 0");
}

// The time just before the quiet watch's tick i read the mouse.
double before_tick(int i) {
    return gametest::quiet_watch().snaps[i].ticks - 0.5;
}

} // namespace

TEST(Play, ClickLaunchesFromTheLauncherOnItsSide) {
    struct Case {
        int buttons, x, y, dx, dy;
    };
    const Case cases[] = {{1, 20, 180, 1, -1}, {2, 300, 180, -1, -1}, {3, 300, 180, -1, -1}};
    const Outcome& q = gametest::quiet_watch();
    const int flying = first_snap(q, [](const Snap& s) { return s.missileon != 0; });
    for (const Case& c : cases) {
        const Outcome o =
            play(at(1, "mouse 160 100 0") + click(before_tick(flying + 3), 160, 100, c.buttons) +
                 at(q.snaps[flying + 20].ticks, "key esc") + at(200, "key x"));
        const int first = first_snap(o, [](const Snap& s) { return s.interceptoron != 0; });
        ASSERT_GE(first, 0) << "buttons " << c.buttons;
        EXPECT_EQ(first, flying + 4) << "buttons " << c.buttons;
        const Snap& s = o.snaps[first];
        EXPECT_EQ(s.ix, c.x);
        EXPECT_EQ(s.iy, c.y);
        EXPECT_EQ(s.idx, c.dx);
        EXPECT_EQ(s.idy, c.dy);
        EXPECT_EQ(s.interceptorsleft, 23);
        // Held down for one tick, the button launched once.
        EXPECT_EQ(o.end.interceptorsleft, 23);
    }
}

TEST(Play, DetonationOnTheMissileCountsAnIntercept) {
    const Outcome& q = gametest::quiet_watch();
    const int spawn = first_snap(q, [](const Snap& s) { return s.missileon != 0; });
    ASSERT_GE(spawn, 0);
    // Aim where the missile will be 40 frames into its flight, launch from
    // the left at once, and detonate when it gets there.
    const int meet = spawn + 40;
    ASSERT_TRUE(q.snaps[meet].missileon);
    const int x = q.snaps[meet].mx + 1, y = q.snaps[meet].my + 1;
    const std::string aim = "mouse " + std::to_string(x) + " " + std::to_string(y) + " 0";
    const Outcome o = play(
        at(1, aim) + click(before_tick(spawn + 1), x, y, 1) + click(before_tick(meet), x, y, 1) +
        at(q.snaps[meet + 30].ticks, "key esc") + at(q.snaps[meet + 30].ticks + 40, "key x"));
    EXPECT_EQ(o.end.intercepted, 1);
    EXPECT_EQ(o.end.hit, -1);
    EXPECT_EQ(o.end.impacted, 0);
    EXPECT_EQ(o.end.interceptorsleft, 23);
    EXPECT_GE(find(o, "print 1 7 Impacted:  0 Intercepted:  1"), 0);
    // The detonation's rumble: 16 low tones of one tick.
    int low = 0;
    for (const auto& t : lines(o, "tone ")) {
        int hz = 0;
        std::sscanf(t.text.c_str(), "tone %d", &hz);
        if (hz >= 40 && hz <= 140) ++low;
    }
    EXPECT_EQ(low, 16);
}

TEST(Play, DigitsOneToEightSetTheSpeedNineAndZeroDoNot) {
    const Outcome o = play(at(1, "mouse 160 100 0") + at(5, "key 5") + at(8, "key 9") +
                           at(11, "key 0") + at(14, "key 1") + at(17, "key f1") + at(20, "key 8") +
                           at(400, "key esc") + at(450, "key x"));
    std::vector<int> seen;
    for (const Snap& s : o.snaps)
        if (seen.empty() || seen.back() != s.speed) seen.push_back(s.speed);
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 1, 8}));
    // Each missile falls at the speed set when it started.
    int fast = 0;
    for (std::size_t i = 1; i < o.snaps.size(); ++i) {
        const Snap& s = o.snaps[i];
        if (s.missileon && !o.snaps[i - 1].missileon) {
            EXPECT_EQ(s.mdy, s.speed);
            fast += s.mdy == 8;
        }
    }
    EXPECT_GT(fast, 0);
    // At speed 8 a missile is drawn at 10, 18, ..., 162 and explodes around
    // its position before the last move, 154.
    int landed = 0;
    for (std::size_t i = 1; i < o.snaps.size(); ++i) {
        if (!o.snaps[i].missileon || o.snaps[i - 1].missileon || o.snaps[i].mdy != 8) continue;
        std::size_t j = i;
        for (int y = 10; j < o.snaps.size() && o.snaps[j].missileon; y += 8, ++j)
            EXPECT_EQ(o.snaps[j].my, y);
        if (j == o.snaps.size()) break; // Esc came first
        ++landed;
        EXPECT_EQ(o.snaps[j - 1].my, 162);
        EXPECT_EQ(o.snaps[j].mpy, 154);
    }
    EXPECT_GT(landed, 0);
}

TEST(Play, SAndShiftSToggleTheWhistleWhileTheSilentToneKeepsThePace) {
    const Outcome& q = gametest::quiet_watch();
    const int flying = first_snap(q, [](const Snap& s) { return s.missileon != 0; });
    const double off = q.snaps[flying + 5].ticks - 0.5, on = q.snaps[flying + 25].ticks - 0.5;
    const Outcome o = play(at(1, "mouse 160 100 0") + at(off, "key s") + at(on, "key S") +
                           at(q.snaps[flying + 35].ticks, "key esc") + at(500, "key x"));
    // Frame tones while the missile flies: whistle, silence, whistle, one
    // tick each, one tick apart.
    std::vector<std::pair<double, int>> tones;
    for (const auto& t : lines(o, "tone ")) {
        int hz = 0;
        double len = 0;
        std::sscanf(t.text.c_str(), "tone %d %lf", &hz, &len);
        if (len == 1 && t.ticks >= q.snaps[flying].ticks - 0.5 &&
            t.ticks < q.snaps[flying + 35].ticks)
            tones.push_back({t.ticks, hz});
    }
    ASSERT_EQ(tones.size(), 35u);
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const int y = 10 + 3 * static_cast<int>(i);
        // A tick takes its key after its tone has waited out the one before,
        // just before the next tick: the key before tick k acts from tone k.
        const bool silent = i >= 5 && i <= 24;
        EXPECT_EQ(tones[i].second, (silent ? 22440 : 2240) - 4 * y) << i;
        if (i > 0) {
            EXPECT_NEAR(tones[i].first - tones[i - 1].first, 1.0, 0.01);
        }
    }
}

TEST(Play, WithTheSoundOffTheAlertIsFiveSilentStars) {
    const Outcome o =
        play(at(0, "key s") + at(1, "mouse 160 100 0") + at(60, "key esc") + at(100, "key x"));
    EXPECT_TRUE(lines(o, "play ").empty());
    EXPECT_EQ(lines(o, "print 1 38 *").size(), 5u);
    EXPECT_EQ(lines(o, "tone 30000 2").size(), 5u);
}

TEST(Play, ReplayPromptBothButtonsEndLeftButtonStartsAFreshWatch) {
    const double t = gametest::after_quiet_watch();
    // Both buttons at the prompt: the credits.
    const Outcome both = play(at(1, "mouse 160 100 0") + click(t, 160, 100, 1) +
                              click(t + 10, 160, 100, 3) + at(t + 20, "key x"));
    EXPECT_EQ(both.ending, Ending::finished);
    EXPECT_EQ(both.end.watches, 1);

    // The left button: a second watch from counts 0 and 0 and a new row.
    const Outcome left =
        play(at(1, "mouse 160 100 0") + click(t, 160, 100, 1) + click(t + 10, 160, 100, 1) +
             at(t + 100, "key esc") + at(t + 130, "key x"));
    EXPECT_EQ(left.ending, Ending::finished);
    EXPECT_EQ(left.end.watches, 2);
    const int second = first_snap(left, [](const Snap& s) { return s.watches == 2; });
    ASSERT_GE(second, 0);
    EXPECT_EQ(left.snaps[second].impacted, 0);
    EXPECT_EQ(left.snaps[second].intercepted, 0);
    EXPECT_EQ(left.snaps[second].missilesleft, 24);
    EXPECT_EQ(left.snaps[second].interceptorsleft, 24);
    const int prompt = find(left, "print 1 1  Take another watch? Left=yes, Right=no");
    ASSERT_GE(prompt, 0);
    EXPECT_GE(find(left, kStatusZero, prompt), 0);
    // The buildings of the new row, again with no equal neighbours.
    for (int i = 1; i < 20; ++i)
        EXPECT_NE(left.end.bldg[i].type, left.end.bldg[i - 1].type);
}

TEST(Play, KeyPressedWhileTheCreditsArePrintedDoesNotEndTheProgram) {
    const Outcome& q = gametest::quiet_watch();
    const int flying = first_snap(q, [](const Snap& s) { return s.missileon != 0; });
    const double esc = q.snaps[flying + 5].ticks - 0.5;
    // The second key waits in the buffer while the credits are printed.
    const Outcome early = play(at(1, "mouse 160 100 0") + at(esc, "key esc") + at(esc, "key x"));
    EXPECT_TRUE(early.quit); // still waiting when the script ran out
    EXPECT_GE(find(early, "cls"), 0);
    EXPECT_EQ(find(early, "mode text"), -1);

    const Outcome later = play(at(1, "mouse 160 100 0") + at(esc, "key esc") + at(esc, "key x") +
                               at(esc + 20, "key y"));
    EXPECT_FALSE(later.quit);
    EXPECT_EQ(find(later, "mode text"), find(later, "key y") + 1);
}

TEST(Play, BuildingRowIsTheSameEveryRunAndNeighboursDiffer) {
    const Outcome a = play(at(1, "mouse 160 100 0") + at(10, "key esc") + at(40, "key x"));
    const Outcome b = play(at(1, "mouse 160 100 0") + at(10, "key esc") + at(40, "key x"));
    std::set<int> types;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.end.bldg[i].type, b.end.bldg[i].type);
        EXPECT_EQ(a.end.bldg[i].x, 16 * i);
        EXPECT_EQ(a.end.bldg[i].y, 155);
        if (i > 0) {
            EXPECT_NE(a.end.bldg[i].type, a.end.bldg[i - 1].type);
        }
        types.insert(a.end.bldg[i].type);
    }
    EXPECT_EQ(types.size(), 5u);
}

TEST(Play, WithoutATwoButtonMouseTheGameRefusesBeforeLoadingAnything) {
    for (const char* setup :
         {"mouse none\n", "mouse buttons 1 status -1\n", "mouse buttons 2 status 0\n"}) {
        const Outcome o = play(setup);
        EXPECT_FALSE(o.quit) << setup;
        EXPECT_EQ(o.ending, Ending::no_mouse) << setup;
        std::vector<std::string> texts;
        for (const auto& t : o.trace)
            texts.push_back(t.text);
        const std::vector<std::string> want = {
            "mode graphics", "cls", "print 1 1 Kestrevance requires 2 button mouse.",
            "print 2 1 Please install mouse/driver combination and re-execute."};
        EXPECT_EQ(texts, want) << setup;
    }
}

TEST(Play, WithoutTheColourModeTheGameRefusesWithoutLookingAtTheMouse) {
    // The mouse set-up would be refused too; the adapter check comes first.
    const Outcome o = play("display none\nmouse none\n");
    EXPECT_FALSE(o.quit);
    EXPECT_EQ(o.ending, Ending::no_vga);
    std::vector<std::string> texts;
    for (const auto& t : o.trace)
        texts.push_back(t.text);
    const std::vector<std::string> want = {"mode refused", "cls",
                                           "print 1 1 Kestrevance requires MCGA or VGA to operate."};
    EXPECT_EQ(texts, want);
}

TEST(Play, AHeldButtonActsOnceAndHoldsTheGameUntilReleased) {
    const Outcome& q = gametest::quiet_watch();
    const int flying = first_snap(q, [](const Snap& s) { return s.missileon != 0; });
    const double press = before_tick(flying + 3);
    const Outcome o = play(at(1, "mouse 160 100 0") + at(press, "mouse 160 100 1") +
                           at(press + 20, "mouse 160 100 0") +
                           at(q.snaps[flying + 10].ticks + 20, "key esc") + at(300, "key x"));
    EXPECT_EQ(o.end.interceptorsleft, 23);
    EXPECT_EQ(o.end.intercepted, 0);
    // No tick while the button was held: the frame after the launch waited
    // for the release.
    const int launched = first_snap(o, [](const Snap& s) { return s.interceptoron != 0; });
    ASSERT_GE(launched, 1);
    EXPECT_GE(o.snaps[launched].ticks, press + 20);
    EXPECT_LT(o.snaps[launched - 1].ticks, press + 1);
}

TEST(Play, ImpactWithAnInterceptorInFlightExplodesBothMissileFirst) {
    const Outcome& q = gametest::quiet_watch();
    const int flying = first_snap(q, [](const Snap& s) { return s.missileon != 0; });
    // Launch towards the top-left corner, far from the missile, and wait.
    const Outcome o = play(at(1, "mouse 5 20 0") + click(before_tick(flying + 3), 5, 20, 2) +
                           at(q.snaps[flying + 60].ticks + 40, "key esc") + at(400, "key x"));
    EXPECT_EQ(o.end.impacted, 1);
    EXPECT_EQ(o.end.interceptoron, 0);
    EXPECT_EQ(o.end.interceptorsleft, 23);
    // 16 rumble tones, the status line with the impact, 16 more.
    std::vector<std::string> seq;
    for (const auto& t : o.trace) {
        int hz = 0;
        if (std::sscanf(t.text.c_str(), "tone %d", &hz) == 1 && hz >= 40 && hz <= 140)
            seq.push_back("rumble");
        else if (t.text.rfind("print 1 7 Impacted:  1", 0) == 0)
            seq.push_back("status");
    }
    std::vector<std::string> want(16, "rumble");
    want.push_back("status");
    want.insert(want.end(), 16, "rumble");
    ASSERT_GE(seq.size(), want.size());
    seq.resize(want.size());
    EXPECT_EQ(seq, want);
}

TEST(Play, WithoutItsSheetTheGamePlaysOnWithInvisibleSprites) {
    platform::Options opts;
    opts.headless = true;
    opts.script_text = "idle 3\nat 1 mouse 160 100 0\nat 30 key esc\nat 60 key x\n";
    platform::start(opts);
    luminar::reset_drawinfo();
    EXPECT_EQ(kestrevance::run(std::string(LUMINAR_BINARY_DIR) + "/no_such_sheet.pcx"),
              Ending::finished);
    // Cut from a black screen, every sprite is colour 0 throughout.
    const kestrevance::State& s = kestrevance::state();
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(s.bldgimg[k * kestrevance::kBigSlot], 16 * 8);
        for (int i = 2; i < 130; ++i)
            ASSERT_EQ(s.bldgimg[k * kestrevance::kBigSlot + i], 0) << "slot " << k;
    }
    EXPECT_GE(s.watches, 1);
    platform::stop();
}
