// flood against its search written out step by step with floodstep (a
// keyboard poll after every step, then the fill engine), on random screens
// of blobs and random seeds and write modes: the same pixels, context and
// virtual time. And the engine's sort against sorting the spans themselves.
#include "shapes_fixture.h"

#include "platform/keyboard.h"

#include <random>
#include <tuple>

namespace shapetest {
namespace {

using luminar::fillinfo;
using luminar::floodseed;
using luminar::span;

// The search as the public steps give it.
void flood_by_steps(i16 x, i16 y, const fillinfo& info) {
    x = std::clamp<i16>(x, 0, 319);
    y = std::clamp<i16>(y, 0, 199);
    const i16 savedfgd = luminar::getfgd();
    luminar::setfgd(luminar::gpoint(x, y));
    std::vector<floodseed> stack(401);
    std::vector<span> spans(1001);
    i16 count = 0, sp = 0;
    const i16 stackcap = 400, spancap = 1000;
    stack[0] = floodseed{x, y, -1, static_cast<i16>(x + 1), static_cast<i16>(x - 1)};
    bool cancelled = false;
    while (sp >= 0 && !cancelled) {
        luminar::floodstep(stack, sp, stackcap, spans, count, spancap);
        const std::string key = platform::inkey();
        cancelled = key.size() == 1 && key[0] == 27;
    }
    luminar::setfgd(savedfgd);
    if (!cancelled) luminar::fillspans(spans, count, spancap, x, y, info);
}

class FloodLoopTest : public ShapesTest {};

TEST_F(FloodLoopTest, FloodEqualsTheSearchStepByStep) {
    std::mt19937 gen(404);
    const fillinfo kinds[] = {fillinfo{}, fillinfo{0, 1, 0, 0}, fillinfo{-1, -1, 0, 1}};
    for (int round = 0; round < 24; ++round) {
        // Blobs of four colours: regions of every shape, many runs a row.
        std::vector<std::uint8_t> screen(64000);
        for (auto& p : screen)
            p = static_cast<std::uint8_t>(gen() % 2);
        for (int b = 0; b < 300; ++b) {
            const int cx = static_cast<int>(gen() % 320), cy = static_cast<int>(gen() % 200);
            const int r = 2 + static_cast<int>(gen() % 25);
            const auto c = static_cast<std::uint8_t>(gen() % 4);
            for (int y = std::max(0, cy - r); y <= std::min(199, cy + r); ++y)
                for (int x = std::max(0, cx - r); x <= std::min(319, cx + r); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) screen[y * 320 + x] = c;
        }
        const i16 sx = static_cast<i16>(static_cast<int>(gen() % 360) - 20);
        const i16 sy = static_cast<i16>(static_cast<int>(gen() % 240) - 20);
        const i16 mode = static_cast<i16>(gen() % 32), fgd = static_cast<i16>(gen() % 256),
                  bkg = static_cast<i16>(gen() % 256);
        const fillinfo& info = kinds[round % 3];
        // Every fourth search is cancelled by Escape at its sixth poll or so.
        const std::string script =
            round % 4 == 3 ? "at 0.01 key esc\nat 1000000 key x\n" : "at 1000000 key x\n";
        const auto run = [&](auto&& fill) {
            startsession(script);
            std::copy(screen.begin(), screen.end(), platform::screen());
            luminar::setmode(mode);
            luminar::setfgd(fgd);
            luminar::setbkg(bkg);
            fill();
            return std::tuple(snapshot(), luminar::getmode(), luminar::getfgd(),
                              luminar::getbkg(), platform::elapsed_seconds());
        };
        const auto ours = run([&] { luminar::flood(sx, sy, info); });
        const auto steps = run([&] { flood_by_steps(sx, sy, info); });
        ASSERT_TRUE(ours == steps) << "round " << round << " seed " << sx << "," << sy << " mode "
                                   << mode;
    }
}

TEST_F(FloodLoopTest, EngineSortEqualsSortingTheSpans) {
    std::mt19937 gen(99);
    // Rows on the screen only (as the seed fills give them) and rows past
    // its edges, short lists and long ones.
    for (const auto& [n, onscreen] : {std::pair{2, true}, {17, true}, {300, true}, {1024, true},
                                      {17, false}, {300, false}, {1025, false}, {3000, false}}) {
        std::vector<span> list(static_cast<std::size_t>(n));
        for (auto& s : list) // small ranges, so that equal keys and rows are common
            s = span{static_cast<i16>(onscreen ? static_cast<int>(gen() % 200)
                                               : static_cast<int>(gen() % 230) - 15),
                     static_cast<i16>(static_cast<int>(gen() % 50) - 10),
                     static_cast<i16>(static_cast<int>(gen() % 50) + 300)};
        if (n == 300 && onscreen) {
            // Runs as a seed fill gives them: rows down, rows up, a few
            // stragglers, with equal spans and equal rows among them.
            for (int i = 0; i < n; ++i) {
                const int r = i < 120   ? 80 + i
                              : i < 296 ? 199 - (i - 120)
                                        : static_cast<int>(gen() % 200);
                list[static_cast<std::size_t>(i)] =
                    span{static_cast<i16>(r), static_cast<i16>(r % 3), static_cast<i16>(300)};
            }
        }
        std::vector<span> want = list;
        std::sort(want.begin(), want.end(), [](const span& p, const span& q) {
            return std::tuple(p.y, p.xl, p.xr) < std::tuple(q.y, q.xl, q.xr);
        });
        luminar::setfgd(9);
        luminar::fillspans(list, static_cast<i16>(n), static_cast<i16>(n), 160, 100, fillinfo{});
        ASSERT_EQ(list.size(), want.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            ASSERT_TRUE(std::tuple(list[i].y, list[i].xl, list[i].xr) ==
                        std::tuple(want[i].y, want[i].xl, want[i].xr))
                << n << " spans, at " << i;
    }
}

} // namespace
} // namespace shapetest
