// ellipse: an axis-aligned ellipse as outline points and/or filled rows.
#include "shapes/ellipsestep.h"
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include <algorithm>

namespace luminar {

namespace detail {

// One outline pass: four points per offset, through the write mode.
void ellipseoutline(i16 xc, i16 yc, i16 a, i16 b, i16 colour) {
    ellipsestep(a, b, [&](i16 x, i16 y) {
        const i16 xl = shapeutil::sat16(xc - x), xr = shapeutil::sat16(xc + x);
        const i16 yt = shapeutil::sat16(yc - y), yb = shapeutil::sat16(yc + y);
        gpset(xr, yb, colour);
        gpset(xl, yb, colour);
        gpset(xr, yt, colour);
        gpset(xl, yt, colour);
    });
}

} // namespace detail

namespace {

// One filled pass: the two rows of every offset, clamped to the screen.
void ellipsefill(i16 xc, i16 yc, i16 a, i16 b, i16 colour) {
    ellipsestep(a, b, [&](i16 x, i16 y) {
        const int xl = std::max(xc - x, 0), xr = std::min(xc + x, int{shape_xmax});
        const int yt = std::max(yc - y, 0), yb = std::min(yc + y, int{shape_ymax});
        gline(shapeutil::sat16(xl), shapeutil::sat16(yt), shapeutil::sat16(xr),
              shapeutil::sat16(yt), colour);
        gline(shapeutil::sat16(xl), shapeutil::sat16(yb), shapeutil::sat16(xr),
              shapeutil::sat16(yb), colour);
    });
}

} // namespace

void ellipse(const i16& xc, const i16& yc, const i16& a, const i16& b, const i16& fc, const i16& bc,
             const i16& style, const fillinfo& info) {
    (void)info; // accepted for symmetry with fillellipse; not read
    const auto c = shapeutil::pickcolours(fc, bc, style);
    switch (style & 3) {
    case 1:
        detail::ellipseoutline(xc, yc, a, b, c.first);
        break;
    case 2:
        ellipsefill(xc, yc, a, b, c.first);
        break;
    case 3:
        ellipsefill(xc, yc, a, b, c.first);
        detail::ellipseoutline(xc, yc, a, b, c.second);
        break;
    default:
        errorbuzz();
        break;
    }
}

} // namespace luminar
