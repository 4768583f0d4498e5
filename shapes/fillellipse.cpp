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
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace luminar {

namespace {

void fillpass(i16 xc, i16 yc, i16 a, i16 b, i16 colour, i16 other, const fillinfo& info) {
    const int ma = std::abs(int{a}), mb = std::abs(int{b});
    const int m = std::max(ma, mb);
    const bool big = 3 * m + 3 > INT16_MAX;
    std::vector<span> list(big ? INT16_MAX : 3 * m + 3);
    const bool offscreen =
        xc + ma > shape_xmax || xc - ma < 0 || yc + mb > shape_ymax || yc - mb < 0;
    int count = 0;
    auto append = [&](int y, int xl, int xr) {
        if (count < static_cast<int>(list.size()))
            list[count++] = span{shapeutil::sat16(y), shapeutil::sat16(xl), shapeutil::sat16(xr)};
    };
    ellipsestep(a, b, [&](i16 x, i16 y) {
        int xl = xc - x, xr = xc + x, yt = yc - y, yb = yc + y;
        if (!offscreen) {
            if (count > 1 && list[count - 2].y == yt) count -= 2;
        } else {
            xl = std::max(xl, 0);
            xr = std::min(xr, int{shape_xmax});
            yt = std::max(yt, 0);
            yb = std::min(yb, int{shape_ymax});
            if (big && count > 1 && list[count - 2].y == yt && list[count - 1].y == yb) count -= 2;
        }
        append(yt, xl, xr);
        append(yb, xl, xr);
    });
    setfgd(colour);
    setbkg(other);
    const i16 n = static_cast<i16>(count);
    const i16 capacity = shapeutil::sat16(3 * m + 2);
    fillspans(list, n, capacity, xc, yc, info);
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
