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
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include "platform/display.h"

#include <algorithm>

namespace luminar {

namespace {

// What makes a pixel part of the region: equal to the target colour
// (flood) or different from the border colour (paint).
struct equalto {
    std::uint8_t c;
    bool operator()(std::uint8_t p) const { return p == c; }
};
struct otherthan {
    std::uint8_t c;
    bool operator()(std::uint8_t p) const { return p != c; }
};

template <class Qualifies>
void searchstep(std::span<floodseed> stack, i16& sp, i16 stackcap, std::span<span> spans,
                i16& count, i16 spancap, Qualifies qualifies, bool bycolour, i16 marker) {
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

    i16 xl = e.x, xr = e.x;
    if (bycolour) {
        lscanfgd(xl, e.y);
        rscanfgd(xr, e.y);
    } else {
        lscanbkg(xl, e.y);
        rscanbkg(xr, e.y);
    }
    gline(xl, e.y, xr, e.y, marker);
    if (count <= spancap && count >= 0 && static_cast<std::size_t>(count) < spans.size()) {
        spans[count] = span{e.y, xl, xr};
        ++count;
    }

    const std::uint8_t* screen = platform::screen();
    // Pushes a seed at the start of every qualifying run of row y within
    // columns from..to (inclusive, cut to the screen).
    const auto scanrow = [&](int y, int from, int to, int dy) {
        const std::uint8_t* row = screen + y * platform::kScreenWidth;
        to = std::min(to, int{shape_xmax});
        int i = std::max(from, 0);
        while (i <= to) {
            if (qualifies(row[i])) {
                push(i, y, dy, xl, xr);
                while (i <= to && qualifies(row[i]))
                    ++i;
            }
            ++i;
        }
    };
    const int ahead = e.y + e.dy, behind = e.y - e.dy;
    if (ahead >= 0 && ahead <= shape_ymax) scanrow(ahead, xl, xr, e.dy);
    if (behind >= 0 && behind <= shape_ymax) {
        scanrow(behind, xl, e.pl - 1, -e.dy);
        scanrow(behind, e.pr + 1, xr, -e.dy);
    }
}

} // namespace

void floodstep(std::span<floodseed> stack, i16& sp, const i16& stackcap, std::span<span> spans,
               i16& count, const i16& spancap) {
    shapeutil::modeguard mode;
    setmode(0);
    const i16 target = getfgd();
    const i16 marker = static_cast<i16>((target + 1) & 255);
    const i16 savedbkg = getbkg();
    setbkg(marker);
    searchstep(stack, sp, stackcap, spans, count, spancap,
               equalto{static_cast<std::uint8_t>(target)}, true, marker);
    setbkg(savedbkg);
}

void paintstep(std::span<floodseed> stack, i16& sp, const i16& stackcap, std::span<span> spans,
               i16& count, const i16& spancap) {
    setmode(0);
    const i16 border = getbkg();
    searchstep(stack, sp, stackcap, spans, count, spancap,
               otherthan{static_cast<std::uint8_t>(border)}, false, border);
}

} // namespace luminar
