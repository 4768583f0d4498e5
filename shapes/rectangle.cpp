// rectangle: an outlined, filled or filled-and-outlined box through gline.
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

namespace luminar {

namespace {

// Each corner pixel lies on two of the four edges, so gline draws it twice.
void outline(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour) {
    gline(x0, y0, x1, y0, colour); // top
    gline(x1, y0, x1, y1, colour); // right
    gline(x0, y1, x1, y1, colour); // bottom
    gline(x0, y0, x0, y1, colour); // left
}

void fillrows(i16 x0, i16 y0, i16 x1, i16 y1, i16 colour) {
    for (i16 y = y0; y <= y1; ++y)
        gline(x0, y, x1, y, colour);
}

} // namespace

// The corners are ordered and clamped in place, so the caller's variables change. style & 3 picks
// the drawing: 1 is an outline, 2 is filled rows, and 3 is rows followed by an outline in the
// second colour from pickcolours. A value of 0 buzzes and draws nothing.
void rectangle(i16& x0, i16& y0, i16& x1, i16& y1, const i16& fc, const i16& bc, const i16& style) {
    shapeutil::orderclamp(x0, y0, x1, y1);
    const auto c = shapeutil::pickcolours(fc, bc, style);
    switch (style & 3) {
    case 1:
        outline(x0, y0, x1, y1, c.first);
        break;
    case 2:
        fillrows(x0, y0, x1, y1, c.first);
        break;
    case 3:
        fillrows(x0, y0, x1, y1, c.first);
        outline(x0, y0, x1, y1, c.second);
        break;
    default:
        errorbuzz();
        break;
    }
}

// Each int is saturated to i16 first, and the adjusted corners stay local.
void rectangle(int x0, int y0, int x1, int y1, const i16& fc, const i16& bc, const i16& style) {
    i16 a = shapeutil::sat16(x0), b = shapeutil::sat16(y0), c = shapeutil::sat16(x1),
        d = shapeutil::sat16(y1);
    rectangle(a, b, c, d, fc, bc, style);
}

} // namespace luminar
