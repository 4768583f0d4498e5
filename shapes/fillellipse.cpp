// fillellipse: an ellipse whose interior is painted by the fill engine.
//
// The interior is recorded as spans, two per stepping offset. When the
// ellipse lies on the screen, a wider pair on the same rows replaces the
// pair before it; otherwise every span is clamped to the screen and kept.
// Bounds: the list holds 3m + 3 spans (m = the larger radius), which the
// stepping never exceeds; for radii too large for a 16-bit count
// (3m + 3 > 32767) the clamped spans also replace a previous pair on the
// same two clamped rows, which keeps the list within about 400 spans and
// paints the same pixels, and a full list drops further spans.
#include "shapes/ellipsestep.h"
#include "shapes/rowscan.h"
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include "platform/display.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace luminar {

namespace {

void fillpass(i16 xc, i16 yc, i16 a, i16 b, i16 colour, i16 other, const fillinfo& info) {
    const int ma = std::abs(int{a}), mb = std::abs(int{b});
    const int m = std::max(ma, mb);
    const bool big = 3 * m + 3 > INT16_MAX;
    const int cap = big ? INT16_MAX : 3 * m + 3;
    // The upper span of each pair is kept from the front of the list, the
    // lower one from the back (so both halves lie in row order when the
    // ellipse is on the screen); the halves are joined before the fill.
    // The engine sorts the list, so this gives the same fill as recording
    // the pairs one after another. On the screen a pair replaces the one on
    // its rows, so at most one pair per row of the top half is kept: a
    // small list on the stack does.
    const bool offscreen =
        xc + ma > shape_xmax || xc - ma < 0 || yc + mb > shape_ymax || yc - mb < 0;
    // b <= 99 on the screen: at most 200 spans. Raw storage, since every
    // span used is written before it is read (spans are aggregates, whose
    // objects the storage provides without construction).
    constexpr int kLocal = shape_ymax + 1;
    alignas(span) std::byte raw[kLocal * sizeof(span)];
    span* const local = std::launder(reinterpret_cast<span*>(raw));
    std::vector<span> heap(offscreen ? cap : 0);
    const int size = offscreen ? cap : std::min(cap, kLocal);
    const std::span<span> list =
        offscreen ? std::span<span>(heap) : std::span<span>(local, static_cast<std::size_t>(size));
    int top = 0, bottom = 0; // spans kept at the front and at the back
    // A solid fill of an ellipse on the screen paints its spans in colour
    // in write mode 0, whatever their order: each kept pair is then filled
    // at once, without the list and the engine's sorting.
    u8* const screen = platform::screen();
    if (!offscreen && screen && (info.filltype == 0 || info.filltype >= 4)) {
        const auto c = static_cast<u8>(colour);
        ellipserows(a, b, [&](i16 x, i16 y) {
            if (top + bottom + 2 > size) return;
            top += 1;
            bottom += 1;
            const int xl = std::clamp(xc - x, 0, int{shape_xmax}),
                      xr = std::clamp(xc + x, 0, int{shape_xmax});
            const auto n = static_cast<std::size_t>(xr - xl + 1);
            const int yt = std::clamp(yc - y, 0, int{shape_ymax}),
                      yb = std::clamp(yc + y, 0, int{shape_ymax});
            rowscan::fill2(screen + yt * platform::kScreenWidth + xl,
                           screen + yb * platform::kScreenWidth + xl, c, n);
        });
        setfgd(colour);
        setbkg(other);
        return;
    }
    if (!offscreen) {
        // Every offset lies on the screen. A wider pair on the same rows
        // takes the place of the pair before it: the pair of the current
        // offset row is held back until the stepping leaves that row.
        int py = -1, pl = 0, pr = 0; // the pending pair's offset row and columns
        const auto keep = [&] {
            if (py < 0 || top + bottom + 2 > size) return;
            list[top++] =
                span{static_cast<i16>(yc - py), static_cast<i16>(pl), static_cast<i16>(pr)};
            list[size - 1 - bottom++] =
                span{static_cast<i16>(yc + py), static_cast<i16>(pl), static_cast<i16>(pr)};
        };
        ellipsestep(a, b, [&](i16 x, i16 y) {
            if (y != py) keep();
            py = y;
            pl = xc - x;
            pr = xc + x;
        });
        keep();
    } else {
        ellipsestep(a, b, [&](i16 x, i16 y) {
            const i16 xl = shapeutil::sat16(std::max(xc - x, 0));
            const i16 xr = shapeutil::sat16(std::min(xc + x, int{shape_xmax}));
            const i16 yt = shapeutil::sat16(std::max(yc - y, 0));
            const i16 yb = shapeutil::sat16(std::min(yc + y, int{shape_ymax}));
            if (big && top > 0 && list[top - 1].y == yt && list[size - bottom].y == yb)
                --top, --bottom;
            if (top + bottom + 2 > size) return; // full: further spans are dropped
            list[top++] = span{yt, xl, xr};
            list[size - 1 - bottom++] = span{yb, xl, xr};
        });
    }
    if (top != size - bottom)
        std::copy(list.begin() + (size - bottom), list.end(), list.begin() + top);
    setfgd(colour);
    setbkg(other);
    const i16 count = static_cast<i16>(top + bottom);
    const i16 capacity = shapeutil::sat16(3 * m + 2);
    fillspans(list, count, capacity, xc, yc, info);
}

} // namespace

void fillellipse(const i16& xc, const i16& yc, const i16& a, const i16& b, const i16& fc,
                 const i16& bc, const i16& style, const fillinfo& info) {
    shapeutil::colourguard colours;
    const auto c = shapeutil::pickcolours(fc, bc, style);
    switch (style & 3) {
    case 1:
        detail::ellipseoutline(xc, yc, a, b, c.first);
        break;
    case 2:
        fillpass(xc, yc, a, b, c.first, c.second, info);
        break;
    case 3:
        fillpass(xc, yc, a, b, c.first, c.second, info);
        detail::ellipseoutline(xc, yc, a, b, c.second);
        break;
    default:
        errorbuzz();
        break;
    }
}

} // namespace luminar
