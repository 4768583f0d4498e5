// Single pixels: gpset draws one through the write mode, gpoint reads one.
#include "core/drawinfo.h"

namespace luminar {
using detail::drawinfo;

void gpset(i16 x, i16 y, i16 colour) {
    u8* scr = detail::target();
    if (!scr) return;
    int fx = x, fy = y;
    detail::fit_point(fx, fy);
    drawinfo.ops->pixel(scr, detail::place(fx, fy), static_cast<u8>(colour));
}

i16 gpoint(i16 x, i16 y) {
    const u8* scr = detail::target();
    if (!scr) return 0;
    int fx = x, fy = y;
    detail::fit_point(fx, fy);
    return scr[detail::place(fx, fy)];
}

} // namespace luminar
