// Scans for the ends of a horizontal run, used by the paint routines: the
// start pixel is never examined, and a start outside the clip window (or on
// the edge the scan moves towards) leaves x as it was.
#include "core/drawinfo.h"

namespace luminar {
using detail::drawinfo;

namespace {

// True when (x, y) lies in the clip window: signed against clip left,
// unsigned against clip right, top and bottom, so negatives are outside.
bool inside(i16 x, i16 y) {
    // Clip top is 0, so the unsigned test against it never fails.
    return x >= detail::kClipLeft && static_cast<u16>(x) <= detail::kClipRight &&
           static_cast<u16>(y) <= detail::kClipBottom;
}

// Moves x by step (-1 or +1) while the next pixel keeps `keep` true.
template <class Keep> void scan(i16& x, i16 y, int step, Keep keep) {
    const u8* scr = detail::target();
    if (!scr || !inside(x, y)) return;
    if (step < 0 ? x <= detail::kClipLeft : x >= detail::kClipRight) return;
    const u8* row = scr + detail::place(0, y);
    int k = x;
    for (;;) {
        k += step;
        if (k < detail::kClipLeft || k > detail::kClipRight || !keep(row[k])) break;
    }
    x = static_cast<i16>(k - step);
}

} // namespace

void lscanbkg(i16& x, i16 y) {
    const u8 b = drawinfo.bkg;
    scan(x, y, -1, [b](u8 p) { return p != b; });
}

void rscanbkg(i16& x, i16 y) {
    const u8 b = drawinfo.bkg;
    scan(x, y, +1, [b](u8 p) { return p != b; });
}

void lscanfgd(i16& x, i16 y) {
    const u8 f = drawinfo.fgd;
    scan(x, y, -1, [f](u8 p) { return p == f; });
}

void rscanfgd(i16& x, i16 y) {
    const u8 f = drawinfo.fgd;
    scan(x, y, +1, [f](u8 p) { return p == f; });
}

} // namespace luminar
