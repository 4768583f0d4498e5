// Helpers shared by the shape routines: corner ordering and clamping, the
// colour choice of the style word, saturating 16-bit conversion, and RAII
// guards that put the write mode and the context colours back on every path.
#pragma once

#include "core/core.h"
#include "core/modeguard.h"
#include "shapes/shapes.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace luminar::shapeutil {

// The nearest 16-bit value (for coordinates computed in wider arithmetic).
inline i16 sat16(std::int64_t v) {
    return static_cast<i16>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}

// Orders two corners (x0 <= x1, y0 <= y1) and clamps them to the screen,
// in place.
inline void orderclamp(i16& x0, i16& y0, i16& x1, i16& y1) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    x0 = std::clamp<i16>(x0, 0, shape_xmax);
    x1 = std::clamp<i16>(x1, 0, shape_xmax);
    y0 = std::clamp<i16>(y0, 0, shape_ymax);
    y1 = std::clamp<i16>(y1, 0, shape_ymax);
}

// The first and second colour of a shape: fc then bc, exchanged when style
// bit 2 is set.
struct colourpair {
    i16 first;
    i16 second;
};
inline colourpair pickcolours(i16 fc, i16 bc, i16 style) {
    if (style & 4) return {bc, fc};
    return {fc, bc};
}

// The write-mode guard of the core, under the name the shape code uses.
using luminar::modeguard;

// Saves the foreground and background colours; puts them back at scope end.
class colourguard {
  public:
    colourguard() : fgd_(getfgd()), bkg_(getbkg()) {}
    ~colourguard() {
        setfgd(fgd_);
        setbkg(bkg_);
    }
    colourguard(const colourguard&) = delete;
    colourguard& operator=(const colourguard&) = delete;

  private:
    i16 fgd_;
    i16 bkg_;
};

} // namespace luminar::shapeutil
