// The drawing context: its start values, the colours and the write mode.
#include "core/drawinfo.h"

namespace luminar {
namespace detail {
// constinit makes the context's start values fixed before any code runs, so no static
// initialisation order can show it unset.
constinit DrawInfo drawinfo = start_drawinfo();
} // namespace detail

using detail::drawinfo;

void reset_drawinfo() {
    drawinfo = detail::start_drawinfo();
}

void setfgd(i16 c) {
    drawinfo.fgd = static_cast<u8>(c);
}
i16 getfgd() {
    return drawinfo.fgd;
}
void setbkg(i16 c) {
    drawinfo.bkg = static_cast<u8>(c);
}
i16 getbkg() {
    return drawinfo.bkg;
}

void setmode(i16 m) {
    const u16 mode = static_cast<u16>(m) & 31;
    drawinfo.mode = mode;
    // Bits 0..2 pick the operation and bits 3..4 the pattern source; for example, m = 11 gives op
    // 3 + 8 = 11 and source 1. A source of 0 leaves the stored source unchanged.
    u8 op = mode & 7;
    const u8 source = static_cast<u8>(mode >> 3);
    if (source != 0) {
        op += 8;
        drawinfo.source = source;
    }
    drawinfo.op = op;
    drawinfo.ops = &detail::kModeOps[mode];
}

i16 getmode() {
    return static_cast<i16>(drawinfo.mode);
}

void fit(i16& x, i16& y) {
    // The point is clamped in int copies, and the results (0..319, 0..199) always fit back into
    // i16.
    int fx = x, fy = y;
    detail::fit_point(fx, fy);
    x = static_cast<i16>(fx);
    y = static_cast<i16>(fy);
}

} // namespace luminar
