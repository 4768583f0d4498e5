// gline: straight lines between two fitted end points, stepped with an
// integer error term; horizontal and vertical lines take their own paths.
#include "core/drawinfo.h"

#include <utility>

namespace luminar {
using detail::drawinfo;
using detail::kRowPitch;

void gline(i16 x1, i16 y1, i16 x2, i16 y2, i16 colour) {
    u8* scr = detail::target();
    if (!scr) return;
    const u8 c = static_cast<u8>(colour);
    int ax = x1, ay = y1, bx = x2, by = y2;
    detail::fit_point(ax, ay);
    detail::fit_point(bx, by);
    drawinfo.line_colour = c;
    drawinfo.line_x1 = static_cast<i16>(ax);
    drawinfo.line_y1 = static_cast<i16>(ay);
    drawinfo.line_x2 = static_cast<i16>(bx);
    drawinfo.line_y2 = static_cast<i16>(by);
    const detail::ModeOps& ops = *drawinfo.ops;

    int dx = bx - ax;
    if (dx == 0) {
        // Vertical, from the upper end down; a single point is one pixel.
        const int top = ay < by ? ay : by;
        const int len = ay < by ? by - ay : ay - by;
        ops.line(scr, detail::place(ax, top), len, 0, kRowPitch, true, c);
        return;
    }
    if (dx < 0) {
        std::swap(ax, bx);
        std::swap(ay, by);
        dx = -dx;
    }
    int dy = by - ay;
    if (dy == 0) {
        ops.fill(scr, detail::place(ax, ay), dx + 1, c);
        return;
    }
    int rowstep = kRowPitch;
    if (dy < 0) {
        dy = -dy;
        rowstep = -kRowPitch;
    }
    if (dy > dx)
        ops.line(scr, detail::place(ax, ay), dy, dx, rowstep, true, c);
    else
        ops.line(scr, detail::place(ax, ay), dx, dy, rowstep, false, c);
}

} // namespace luminar
