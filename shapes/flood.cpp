// flood and paint: seed fills that collect a 4-connected region as spans
// and hand it to the fill engine; Escape cancels the search.
//
// A seed off the screen is first moved onto the nearest screen edge (as
// gpoint does), and that pixel is the seed and the radial centre.
#include "shapes/floodsearch.h"
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include "platform/keyboard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace luminar {

namespace {

constexpr i16 stackcap = 400; // seeds 0..400
constexpr i16 kMaxSpans = 2000; // the larger of the two span capacities
constexpr char escape = 27;

// Runs the search from (x, y) until no seed is left or Escape is read;
// fills the recorded spans unless Escape ended it. restore runs between
// the search and the fill (also when the poll throws).
template <class Step, class Restore>
void seedfill(i16 x, i16 y, i16 spancap, Step step, const fillinfo& info, Restore restore) {
    spancap = std::min(spancap, kMaxSpans);
    // Raw storage on the stack: every seed and span is written before it is
    // read (both are aggregates, whose objects the storage provides without
    // construction), so the arrays need no clearing.
    alignas(floodseed) std::byte seedbytes[(stackcap + 1) * sizeof(floodseed)];
    alignas(span) std::byte spanbytes[(kMaxSpans + 1) * sizeof(span)];
    const std::span<floodseed> stack(std::launder(reinterpret_cast<floodseed*>(seedbytes)),
                                     stackcap + 1);
    const std::span<span> spans(std::launder(reinterpret_cast<span*>(spanbytes)),
                                static_cast<std::size_t>(spancap) + 1);
    i16 count = 0;
    i16 sp = 0;
    stack[0] = floodseed{x, y, -1, static_cast<i16>(x + 1), static_cast<i16>(x - 1)};
    bool cancelled = false;
    try {
        while (sp >= 0 && !cancelled) {
            step(stack, sp, stackcap, spans, count, spancap);
            const std::string key = platform::inkey(); // other keys are discarded
            cancelled = key.size() == 1 && key[0] == escape;
        }
    } catch (...) { // a quit request from the poll: leave the context as found
        restore();
        throw;
    }
    restore();
    if (!cancelled) fillspans(spans, count, spancap, x, y, info);
}

void fitseed(i16& x, i16& y) {
    x = std::clamp<i16>(x, 0, shape_xmax);
    y = std::clamp<i16>(y, 0, shape_ymax);
}

} // namespace

// The steps of flood are floodstep's, with floodstep's set-up (write mode 0,
// the marker colour as background) made once around the whole search
// instead of around every step: nothing between two steps draws, so the
// pixels, and the context left behind, are the same.
void flood(const i16& x, const i16& y, const fillinfo& info) {
    i16 sx = x, sy = y;
    fitseed(sx, sy);
    const i16 savedfgd = getfgd();
    setfgd(gpoint(sx, sy));
    const i16 target = getfgd();
    const i16 marker = static_cast<i16>((target + 1) & 255);
    const i16 savedmode = getmode();
    if (savedmode != 0) setmode(0);
    const i16 savedbkg = getbkg();
    setbkg(marker);
    const auto step = [&](std::span<floodseed> stack, i16& sp, i16 cap, std::span<span> spans,
                          i16& count, i16 spancap) {
        detail::searchstep(stack, sp, cap, spans, count, spancap,
                           static_cast<std::uint8_t>(target), true, marker);
    };
    seedfill(sx, sy, 1000, step, info, [&] {
        setbkg(savedbkg);
        if (getmode() != savedmode) setmode(savedmode);
        setfgd(savedfgd);
    });
}

void paint(const i16& x, const i16& y, const fillinfo& info) {
    i16 sx = x, sy = y;
    fitseed(sx, sy);
    seedfill(
        sx, sy, 2000,
        [](std::span<floodseed> stack, i16& sp, i16 cap, std::span<span> spans, i16& count,
           i16 spancap) { paintstep(stack, sp, cap, spans, count, spancap); },
        info, [] {});
}

} // namespace luminar
