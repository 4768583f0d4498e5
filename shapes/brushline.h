// The line walk, brush lines and polygon edges.
//
// A vertex list is an array of rows 0..capacity of two 16-bit integers.
// Row 0 is the header: column 0 the next free row (1 when empty, -1 when
// the user cancelled the entry), column 1 the capacity (the highest usable
// row). Rows 1, 2, ... hold the vertices (x, y); a closed polygon whose
// header says n repeats its first vertex in row n - 1 and has the n - 2
// edges row i to row i + 1.
#pragma once

#include "core/core.h"

#include <array>
#include <cstdlib>
#include <span>

namespace luminar {

// One row of a vertex list: x, y (or, in row 0, next free row, capacity).
using vertexrow = std::array<i16, 2>;

// Brush kinds of brushline, each stamped in the background colour.
inline constexpr i16 brush_pixel = 0;  // gpset
inline constexpr i16 brush_square = 1; // 3 x 3 filled rectangle around the point
inline constexpr i16 brush_disc = 2;   // filled ellipse of radii 2 (21 pixels)
inline constexpr i16 brush_image = 3;  // gput of the image block, top-left at the point

// Visits the points of the line from (x0, y0) to (x1, y1), starting at
// (x0, y0): the longer of the two distances is the major axis, which moves
// one pixel a step; the error term starts at 2 * minor - major and moves
// the minor coordinate too whenever it is not negative. plot(x, y) is
// called major + 1 times. Worked in int, so no distance overflows.
template <class Plot> void linewalk(int x0, int y0, int x1, int y1, Plot&& plot) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    const bool ymajor = dy >= dx;
    const int major = ymajor ? dy : dx, minor = ymajor ? dx : dy;
    int e = 2 * minor - major;
    int x = x0, y = y0;
    for (int i = 0; i <= major; ++i) {
        plot(x, y);
        if (e < 0) {
            e += 2 * minor;
        } else {
            e += 2 * minor - 2 * major;
            if (ymajor)
                x += sx;
            else
                y += sy;
        }
        if (ymajor)
            y += sy;
        else
            x += sx;
    }
}

// The usable capacity of a vertex list: the header's capacity, cut to the
// array's last row (0 for a list without a header).
int vertexcapacity(std::span<const vertexrow> vertices);
// The header's next free row, limited to 1..capacity + 1 (1 also for a
// cancelled list).
int vertexcount(std::span<const vertexrow> vertices);

// Draws the line (x0, y0)-(x1, y1) by stamping the brush at every point of
// the line walk, in order from (x0, y0), in the drawing context's
// background colour through the write mode. image is used by brush 3 only;
// brush kinds other than 0..3 act as 0.
void brushline(const i16& x0, const i16& y0, const i16& x1, const i16& y1, blockref image,
               const i16& brush);

// brushline along every edge of a vertex list (rows 1..n - 1).
void polyedges(std::span<const vertexrow> vertices, blockref image, const i16& brush);

} // namespace luminar
