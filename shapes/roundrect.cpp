// roundrect: a rectangle with quarter-ellipse corners.
#include "shapes/ellipsestep.h"
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include <algorithm>

namespace luminar {

namespace {

// The corner centres are kept as int: cl = x0 + a, cr = x1 - a, ct = y0 + b and cb = y1 - b. For
// x0 = 0, x1 = 20 and a = 5, the arcs turn about columns 5 and 15.
struct roundbox {
    i16 x0, y0, x1, y1, a, b;
    int cl, cr, ct, cb; // corner centres
};

// Every point the ellipse step yields is mirrored into all four corners. The four straight edges
// then join the arc ends along the box sides.
void outlinepass(const roundbox& r, i16 colour) {
    using shapeutil::sat16;
    ellipsestep(r.a, r.b, [&](i16 x, i16 y) {
        const i16 xl = sat16(r.cl - x), xr = sat16(r.cr + x);
        const i16 yt = sat16(r.ct - y), yb = sat16(r.cb + y);
        gpset(xr, yb, colour);
        gpset(xl, yb, colour);
        gpset(xr, yt, colour);
        gpset(xl, yt, colour);
    });
    gline(sat16(r.cl), r.y0, sat16(r.cr), r.y0, colour); // top
    gline(r.x1, sat16(r.ct), r.x1, sat16(r.cb), colour); // right
    gline(sat16(r.cl), r.y1, sat16(r.cr), r.y1, colour); // bottom
    gline(r.x0, sat16(r.ct), r.x0, sat16(r.cb), colour); // left
}

// Each ellipse point draws one row above ct and one below cb, from the left arc to the right arc,
// cut to columns 0..319 and rows 0..199.
void fillpass(const roundbox& r, i16 colour) {
    using shapeutil::sat16;
    ellipsestep(r.a, r.b, [&](i16 x, i16 y) {
        const i16 xl = sat16(std::max(r.cl - x, 0)), xr = sat16(std::min(r.cr + x, 319));
        const i16 yt = sat16(std::max(r.ct - y, 0)), yb = sat16(std::min(r.cb + y, 199));
        gline(xl, yt, xr, yt, colour);
        gline(xl, yb, xr, yb, colour);
    });
    // The straight middle band; negative radii stretch it past the box, and
    // gline fits such rows onto the screen.
    for (int y = r.ct; y <= r.cb; ++y)
        gline(r.x0, sat16(y), r.x1, sat16(y), colour);
}

} // namespace

void roundrect(i16& x0, i16& y0, i16& x1, i16& y1, i16& a, i16& b, const i16& fc, const i16& bc,
               const i16& style) {
    const auto c = shapeutil::pickcolours(fc, bc, style);
    shapeutil::orderclamp(x0, y0, x1, y1);
    // The radii are capped at half the box, in the caller's variables. For example, x0 = 10 and x1
    // = 25 give 15 / 2 = 7, so a = 10 becomes 7.
    if ((x1 - x0) / 2 < a) a = static_cast<i16>((x1 - x0) / 2);
    if ((y1 - y0) / 2 < b) b = static_cast<i16>((y1 - y0) / 2);
    const roundbox r{x0, y0, x1, y1, a, b, x0 + a, x1 - a, y0 + b, y1 - b};
    switch (style & 3) {
    case 1:
        outlinepass(r, c.first);
        break;
    case 2:
        fillpass(r, c.first);
        break;
    case 3:
        fillpass(r, c.first);
        outlinepass(r, c.second);
        break;
    default:
        errorbuzz();
        break;
    }
}

// The arguments are saturated to i16, and the clamped corners and radii stay local.
void roundrect(int x0, int y0, int x1, int y1, int a, int b, const i16& fc, const i16& bc,
               const i16& style) {
    using shapeutil::sat16;
    i16 p = sat16(x0), q = sat16(y0), r = sat16(x1), s = sat16(y1), ra = sat16(a), rb = sat16(b);
    roundrect(p, q, r, s, ra, rb, fc, bc, style);
}

} // namespace luminar
