// fillrect: rectangle whose filled area can go through the fill engine.
#include "shapes/rowscan.h"
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include "platform/display.h"

#include <array>

namespace luminar {

void fillrect(i16& x0, i16& y0, i16& x1, i16& y1, const i16& fc, const i16& bc, const i16& style,
              const fillinfo& info) {
    std::array<span, 201> list; // one span per screen row
    i16 count = 0;
    shapeutil::orderclamp(x0, y0, x1, y1);
    const auto c = shapeutil::pickcolours(fc, bc, style);
    const int kind = style & 3;
    if (kind == 0) {
        errorbuzz();
        return;
    }
    if (kind & 2) {
        if (info.filltype == 0) {
            // In write mode 0 a row's line is a plain byte fill, so every
            // row but the last is filled directly (whole-width rows lie end
            // to end: one fill); the last row goes through gline, which
            // leaves its line record as the row-by-row drawing does.
            u8* screen = platform::screen();
            i16 y = y0;
            if (screen && getmode() == 0 && y0 < y1) {
                const auto colour = static_cast<u8>(c.first);
                const int width = x1 - x0 + 1;
                u8* row = screen + y0 * platform::kScreenWidth + x0;
                if (width == platform::kScreenWidth) {
                    rowscan::fill(row, colour, static_cast<std::size_t>(width) * (y1 - y0));
                } else {
                    for (int r = y0; r < y1; ++r, row += platform::kScreenWidth)
                        rowscan::fill(row, colour, static_cast<std::size_t>(width));
                }
                y = y1;
            }
            for (; y <= y1; ++y)
                gline(x0, y, x1, y, c.first);
        } else {
            for (i16 y = y0; y <= y1; ++y)
                list[count++] = span{y, x0, x1};
            const i16 capacity = 200;
            const i16 xc = static_cast<i16>((x1 - x0) / 2 + x0);
            const i16 yc = static_cast<i16>((y1 - y0) / 2 + y0);
            fillspans(list, count, capacity, xc, yc, info);
        }
    }
    if (kind & 1) {
        const i16 colour = kind == 3 ? c.second : c.first;
        gline(x0, y0, x1, y0, colour); // top
        gline(x1, y0, x1, y1, colour); // right
        gline(x0, y1, x1, y1, colour); // bottom
        gline(x0, y0, x0, y1, colour); // left
    }
}

void fillrect(int x0, int y0, int x1, int y1, const i16& fc, const i16& bc, const i16& style,
              const fillinfo& info) {
    i16 a = shapeutil::sat16(x0), b = shapeutil::sat16(y0), c = shapeutil::sat16(x1),
        d = shapeutil::sat16(y1);
    fillrect(a, b, c, d, fc, bc, style, info);
}

} // namespace luminar
