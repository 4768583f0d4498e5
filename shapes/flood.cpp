// flood and paint: seed fills that collect a 4-connected region as spans
// and hand it to the fill engine; Escape cancels the search.
//
// A seed off the screen is first moved onto the nearest screen edge (as
// gpoint does), and that pixel is the seed and the radial centre.
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include "platform/keyboard.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

namespace luminar {

namespace {

constexpr i16 stackcap = 400; // seeds 0..400
constexpr i16 kMaxSpans = 2000; // the larger of the two span capacities
constexpr char escape = 27;

using stepfn = void (*)(std::span<floodseed>, i16&, const i16&, std::span<span>, i16&, const i16&);

// Runs the search from (x, y) until no seed is left or Escape is read;
// fills the recorded spans unless Escape ended it. restore runs between
// the search and the fill.
template <class Restore>
void seedfill(i16 x, i16 y, i16 spancap, stepfn step, const fillinfo& info, Restore restore) {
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

void flood(const i16& x, const i16& y, const fillinfo& info) {
    i16 sx = x, sy = y;
    fitseed(sx, sy);
    const i16 savedfgd = getfgd();
    setfgd(gpoint(sx, sy));
    seedfill(sx, sy, 1000, floodstep, info, [&] { setfgd(savedfgd); });
}

void paint(const i16& x, const i16& y, const fillinfo& info) {
    i16 sx = x, sy = y;
    fitseed(sx, sy);
    seedfill(sx, sy, 2000, paintstep, info, [] {});
}

} // namespace luminar
