// floodstep and paintstep: one step of the span seed-fill search of flood
// and paint. A step pops a seed, finds the run through it, marks the run on
// the screen so it no longer qualifies, records it, and pushes one seed per
// qualifying run on the row ahead and on the row behind where the run
// reaches beyond its parent span.
//
// Bounds: only pixels on the screen are read (rows 0..199, columns 0..319,
// whatever the seed entries say); a push beyond stackcap or the stack
// array drops the seed, a span beyond spancap or the span array is marked
// but not recorded; an empty or overfull stack makes the step do nothing.
#include "shapes/floodsearch.h"
#include "shapes/rowscan.h"
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include "platform/display.h"

#include <algorithm>

namespace luminar {

namespace detail {

// One search step over the screen memory. A pixel belongs to the region
// when (pixel == c) == want: flood looks for c = the target colour
// (want = true), paint for pixels other than c = the border colour
// (want = false). The run through the seed is found as the core's scans
// (lscanfgd/rscanfgd, lscanbkg/rscanbkg) find it, word by word.
void searchstep(std::span<floodseed> stack, i16& sp, i16 stackcap, std::span<span> spans,
                i16& count, i16 spancap, std::uint8_t c, bool want, i16 marker) {
    if (sp < 0 || static_cast<std::size_t>(sp) >= stack.size()) return;
    const floodseed e = stack[sp];
    --sp;

    const auto push = [&](int x, int y, int dy, int pl, int pr) {
        if (sp < stackcap && static_cast<std::size_t>(sp + 1) < stack.size()) {
            ++sp;
            stack[sp] = floodseed{static_cast<i16>(x), static_cast<i16>(y), static_cast<i16>(dy),
                                  static_cast<i16>(pl), static_cast<i16>(pr)};
        }
    };

    const std::uint8_t* screen = platform::screen();
    if (!screen) return;
    i16 xl = e.x, xr = e.x;
    if (e.x >= 0 && e.x <= shape_xmax && e.y >= 0 && e.y <= shape_ymax) {
        const std::uint8_t* row = screen + e.y * platform::kScreenWidth;
        xl = static_cast<i16>(rowscan::findlast(row, 0, e.x - 1, c, !want) + 1);
        xr = static_cast<i16>(rowscan::findfirst(row, e.x + 1, shape_xmax, c, !want) - 1);
    }
    gline(xl, e.y, xr, e.y, marker);
    if (count <= spancap && count >= 0 && static_cast<std::size_t>(count) < spans.size()) {
        spans[count] = span{e.y, xl, xr};
        ++count;
    }

    // Pushes a seed at the start of every qualifying run of row y within
    // columns from..to (inclusive, cut to the screen); after a run the pixel
    // that ended it is passed over too.
    const auto scanrow = [&](int y, int from, int to, int dy) {
        const std::uint8_t* row = screen + y * platform::kScreenWidth;
        to = std::min(to, int{shape_xmax});
        int i = std::max(from, 0);
        while (i <= to) {
            i = rowscan::findfirst(row, i, to, c, want);
            if (i > to) break;
            push(i, y, dy, xl, xr);
            i = rowscan::findfirst(row, i, to, c, !want) + 1;
        }
    };
    const int ahead = e.y + e.dy, behind = e.y - e.dy;
    if (ahead >= 0 && ahead <= shape_ymax) scanrow(ahead, xl, xr, e.dy);
    if (behind >= 0 && behind <= shape_ymax) {
        scanrow(behind, xl, e.pl - 1, -e.dy);
        scanrow(behind, e.pr + 1, xr, -e.dy);
    }
}

} // namespace detail

using detail::searchstep;

void floodstep(std::span<floodseed> stack, i16& sp, const i16& stackcap, std::span<span> spans,
               i16& count, const i16& spancap) {
    shapeutil::modeguard mode;
    mode.set(0);
    const i16 target = getfgd();
    const i16 marker = static_cast<i16>((target + 1) & 255);
    const i16 savedbkg = getbkg();
    setbkg(marker);
    searchstep(stack, sp, stackcap, spans, count, spancap, static_cast<std::uint8_t>(target), true,
               marker);
    setbkg(savedbkg);
}

void paintstep(std::span<floodseed> stack, i16& sp, const i16& stackcap, std::span<span> spans,
               i16& count, const i16& spancap) {
    setmode(0);
    const i16 border = getbkg();
    searchstep(stack, sp, stackcap, spans, count, spancap, static_cast<std::uint8_t>(border), false,
               border);
}

} // namespace luminar
