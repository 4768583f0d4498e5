// The ellipse stepping shared by ellipse, fillellipse and roundrect: the
// first-quadrant offsets (x, y) of an ellipse with radii a, b, from (0, b)
// to (xend, 0), each handed once to a plot action, by the midpoint method
// in two regions. The state is kept in 64 bits, which no pair of 16-bit
// radii overflows; 32-bit state would overflow once the larger of
// 2 * a * a * b and 2 * a * b * b reaches about 2^31 (a = b = 1024, for
// example), and below that both give the same steps.
// A negative b plots nothing; a negative a steps like its magnitude.
#pragma once

#include "core/core.h"

#include <cstdint>

namespace luminar {

template <class Plot> void ellipsestep(i16 a, i16 b, Plot&& plot) {
    const std::int64_t a2 = std::int64_t{a} * a, b2 = std::int64_t{b} * b;
    const std::int64_t ta2 = 2 * a2, tb2 = 2 * b2;
    std::int64_t x = 0, y = b;
    // b2 - a2 * b + a2 / 4 rounded to the nearest: a2 / 4 has the fraction
    // 0 or 1/4 (a square is 0 or 1 modulo 4), so it rounds down.
    std::int64_t d = b2 - a2 * b + a2 / 4;
    std::int64_t px = 0, py = ta2 * b;
    // Region 1: the slope is shallower than -1; x steps every time.
    while (px < py) {
        plot(static_cast<i16>(x), static_cast<i16>(y));
        if (d > 0) {
            --y;
            py -= ta2;
            d -= py;
        }
        ++x;
        px += tb2;
        d += b2 + px;
    }
    // (3 (a2 - b2) / 2 - (px + py)) / 2 = q / 4, rounded to the nearest with
    // halves away from zero.
    const std::int64_t q = 3 * (a2 - b2) - 2 * (px + py);
    d += q >= 0 ? (q + 2) / 4 : -((-q + 2) / 4);
    // Region 2: y steps every time.
    while (y >= 0) {
        plot(static_cast<i16>(x), static_cast<i16>(y));
        if (d < 0) {
            ++x;
            px += tb2;
            d += px;
        }
        --y;
        py -= ta2;
        d += a2 - py;
    }
}

// The same stepping, reduced to what a filled ellipse needs: for every row
// offset y from b down to 0, the largest x that ellipsestep hands over with
// that y, given once to row(x, y) in that order. Within a row the stepping
// only moves x outwards, so the last offset of a row is its widest; the
// loop branches once a row instead of twice a step.
template <class Row> void ellipserows(i16 a, i16 b, Row&& row) {
    const std::int64_t a2 = std::int64_t{a} * a, b2 = std::int64_t{b} * b;
    const std::int64_t ta2 = 2 * a2, tb2 = 2 * b2;
    std::int64_t x = 0, y = b;
    std::int64_t d = b2 - a2 * b + a2 / 4;
    std::int64_t px = 0, py = ta2 * b;
    // Region 1: a row ends at the step that moves y (y never goes below 0
    // here: py is 0 once y is); the row the region ends in goes on into
    // region 2, whose first offset is on it too.
    while (px < py) {
        if (d > 0) {
            row(static_cast<i16>(x), static_cast<i16>(y));
            --y;
            py -= ta2;
            d -= py;
        }
        ++x;
        px += tb2;
        d += b2 + px;
    }
    const std::int64_t q = 3 * (a2 - b2) - 2 * (px + py);
    d += q >= 0 ? (q + 2) / 4 : -((-q + 2) / 4);
    // Region 2: one offset a row; x moves out without a branch.
    while (y >= 0) {
        row(static_cast<i16>(x), static_cast<i16>(y));
        const std::int64_t out = d < 0 ? -1 : 0; // all bits when x moves out
        x -= out;
        px += tb2 & out;
        d += px & out;
        --y;
        py -= ta2;
        d += a2 - py;
    }
}

namespace detail {
// One outline pass of an ellipse: gpset at (xc + x, yc + y), (xc - x, yc + y),
// (xc + x, yc - y), (xc - x, yc - y) for every offset, in this order.
void ellipseoutline(i16 xc, i16 yc, i16 a, i16 b, i16 colour);
} // namespace detail

} // namespace luminar
