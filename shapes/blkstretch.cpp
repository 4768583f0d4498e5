// blkstretch: draws an image block scaled onto a rectangle by point
// sampling with 16.16 fixed-point steps, as raw pixels.
//
// Bounds: the destination is clipped to the screen (rows off it are
// skipped, columns off it are cut) without moving the sampling grid, so the
// visible part is exactly what an on-screen destination would show there.
// Sizes and steps are computed in 64 bits, so no corner can overflow them;
// pixels past the block's data read as 0 (blkpoint).
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace luminar {

void blkstretch(i16& x0, i16& y0, i16& x1, i16& y1, blockref image) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    const std::int64_t w = std::int64_t{x1} - x0 + 1, h = std::int64_t{y1} - y0 + 1;
    // Header words as gput and blkpoint read them: width in bits >> 3, height.
    const std::int64_t srcw = image.size() >= 1 ? static_cast<u16>(image[0]) >> 3 : 0;
    const std::int64_t srch = image.size() >= 2 ? static_cast<u16>(image[1]) : 0;
    const std::int64_t xstep = srcw * 65536 / w, ystep = srch * 65536 / h;

    const int left = std::max<int>(x0, 0), right = std::min<int>(x1, shape_xmax);
    const int top = std::max<int>(y0, 0), bottom = std::min<int>(y1, shape_ymax);
    if (left > right || top > bottom) return;
    std::array<i16, 321> row; // one screen row of colours and the terminator
    for (int y = top; y <= bottom; ++y) {
        const auto sy = static_cast<i16>((y - y0) * ystep / 65536);
        std::int64_t xacc = (left - x0) * xstep;
        int len = 0;
        for (int x = left; x <= right; ++x, xacc += xstep)
            row[len++] = blkpoint(static_cast<i16>(xacc / 65536), sy, image);
        row[len] = -1;
        putrun(static_cast<i16>(left), static_cast<i16>(y), blockref(row.data(), len + 1));
    }
}

void blkstretch(int x0, int y0, int x1, int y1, blockref image) {
    i16 a = shapeutil::sat16(x0), b = shapeutil::sat16(y0), c = shapeutil::sat16(x1),
        d = shapeutil::sat16(y1);
    blkstretch(a, b, c, d, image);
}

} // namespace luminar
