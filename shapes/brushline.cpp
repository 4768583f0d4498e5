// brushline and polyedges: lines stamped with a brush.
#include "shapes/brushline.h"

#include "shapes/shapes.h"

#include <algorithm>

namespace luminar {

// Reads vertex tables whose row 0 holds a count and a capacity, and stamps brushed lines between
// consecutive rows. vertexcapacity limits row 0's second value to the last row present, at most
// 32767. vertexcount limits row 0's first value to between 1 and capacity plus 1.
int vertexcapacity(std::span<const vertexrow> vertices) {
    if (vertices.empty()) return 0;
    const int last = static_cast<int>(std::min<std::size_t>(vertices.size() - 1, 32767));
    return std::clamp(static_cast<int>(vertices[0][1]), 0, last);
}

int vertexcount(std::span<const vertexrow> vertices) {
    // An empty table counts 1, so polyedges draws no segment for it.
    if (vertices.empty()) return 1;
    return std::clamp(static_cast<int>(vertices[0][0]), 1, vertexcapacity(vertices) + 1);
}

void brushline(const i16& x0, const i16& y0, const i16& x1, const i16& y1, blockref image,
               const i16& brush) {
    // Read once, so every stamp of this line uses the same colour.
    const i16 bkg = getbkg();
    linewalk(x0, y0, x1, y1, [&](int x, int y) {
        const auto px = static_cast<i16>(x), py = static_cast<i16>(y);
        switch (brush) {
        case brush_square:
            rectangle(x - 1, y - 1, x + 1, y + 1, bkg, bkg, 2);
            break;
        case brush_disc:
            ellipse(px, py, 2, 2, bkg, bkg, 2);
            break;
        case brush_image:
            gput(px, py, 65535, 65535, image);
            break;
        default:
            gpset(px, py, bkg);
            break;
        }
    });
}

void polyedges(std::span<const vertexrow> vertices, blockref image, const i16& brush) {
    const int n = vertexcount(vertices);
    // Segments join rows i and i+1 up to row n-1. With a count of 4, rows 1–2 and 2–3 are drawn;
    // counts below 3 draw nothing.
    for (int i = 1; i <= n - 2; ++i) {
        brushline(vertices[i][0], vertices[i][1], vertices[i + 1][0], vertices[i + 1][1], image,
                  brush);
    }
}

} // namespace luminar
