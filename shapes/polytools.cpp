// polyfill and polypoints: a polygon entered by the user, filled or plotted
// point by point.
#include "shapes/polytools.h"

#include "core/core.h"
#include "core/modeguard.h"
#include "platform/console.h"

#include <algorithm>
#include <vector>

namespace luminar {

namespace {

constexpr int kSpanRows = 201; // span rows 0..200

// Creates a vertex list of the given capacity and lets the user enter a
// polygon into it; false when the entry was cancelled.
bool enterpolygon(std::vector<vertexrow>& v, i16 capacity, i16 freehand) {
    v.assign(static_cast<std::size_t>(capacity) + 1, vertexrow{0, 0});
    v[0] = {1, capacity};
    if (freehand != 0)
        polydrag(v);
    else
        polyclick(v);
    return v[0][0] != -1;
}

} // namespace

void polyfill(const fillinfo& info, blockref image, const i16& freehand) {
    modeguard mode;
    std::vector<vertexrow> v;
    std::vector<span> spans(kSpanRows);
    if (!enterpolygon(v, polyfill_capacity, freehand)) return;

    for (int r = 0; r < kSpanRows; ++r)
        spans[r] = {static_cast<i16>(r), shape_xmax, 0};
    int ymin = shape_ymax, ymax = 0;
    const int n = vertexcount(v);
    for (int i = 1; i <= n - 2; ++i) {
        linewalk(v[i][0], v[i][1], v[i + 1][0], v[i + 1][1], [&](int x, int y) {
            if (y < 0 || y >= kSpanRows)
                return; // vertices come from the mouse: never off the screen
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
            span& s = spans[y];
            s.xl = static_cast<i16>(std::min<int>(s.xl, x));
            s.xr = static_cast<i16>(std::max<int>(s.xr, x));
        });
    }
    if (ymax >= ymin) {
        const int count = ymax - ymin; // the bottom row is left to the outline
        std::copy(spans.begin() + ymin, spans.begin() + ymax + 1, spans.begin());
        fillspans(spans, static_cast<i16>(count), shape_ymax, 0, 0, info);
    }
    polyedges(v, image, brush_pixel);
}

void polypoints(const fillinfo& /*info*/, blockref /*image*/, const i16& freehand) {
    modeguard mode;
    const i16 fgd = getfgd();
    std::vector<vertexrow> v;
    std::vector<vertexrow> points;
    points.reserve(polypoints_maxpoints);
    if (!enterpolygon(v, polypoints_capacity, freehand)) return;

    bool overflow = false;
    const int n = vertexcount(v);
    for (int i = 1; i <= n - 2 && !overflow; ++i) {
        linewalk(v[i][0], v[i][1], v[i + 1][0], v[i + 1][1], [&](int x, int y) {
            if (static_cast<int>(points.size()) >= polypoints_maxpoints) {
                overflow = true;
                return;
            }
            points.push_back({static_cast<i16>(x), static_cast<i16>(y)});
        });
    }
    if (overflow) {
        platform::beep();
        return;
    }
    std::sort(points.begin(), points.end(), [](const vertexrow& a, const vertexrow& b) {
        return a[1] != b[1] ? a[1] < b[1] : a[0] < b[0];
    });
    for (const vertexrow& p : points)
        gpset(p[0], p[1], fgd);
}

} // namespace luminar
