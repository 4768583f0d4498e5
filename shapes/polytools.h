// Interactive polygons: entry vertex by vertex (polyclick) or freehand
// (polydrag), filling (polyfill) and edge points (polypoints).
//
// The entry routines fill a vertex list (see shapes/brushline.h) whose
// header the caller has set up (next free row 1, capacity). While the user
// enters the polygon its outline is drawn in exclusive-or colour 255; it is
// erased again before they return, so the screen shows no trace of it. On
// return the list holds the closed polygon (its first vertex repeated at
// the end), or its header is -1 when the user cancelled. A full list ends
// the entry as if the user had finished. Rows past the capacity, or past
// the end of the array, are never written: an edge whose end point finds
// no free row is not drawn either.
#pragma once

#include "core/core.h"
#include "shapes/brushline.h"
#include "shapes/shapes.h"

#include <span>

namespace luminar {

// Capacities of the lists that polyfill and polypoints create.
inline constexpr i16 polyfill_capacity = 8000;
inline constexpr i16 polypoints_capacity = 800;
inline constexpr int polypoints_maxpoints = 8001;

// Vertex by vertex: each left click ends an edge (a rubber line follows the
// mouse), a right click ends the polygon at its point, Escape (read after
// each edge) cancels. A right or both-buttons press as the very first one
// starts the polygon with a zero-length edge at that point (rather than an
// edge to a point the user never chose). Pending keys are dropped on entry
// and on return; the write mode is restored. Without a mouse driver the
// entry is cancelled at once.
void polyclick(std::span<vertexrow> vertices);

// Freehand: the left button pressed and held draws the outline, every new
// mouse position becoming a vertex, until the button is let go. A key or
// any other button at the start cancels. Pending keys are dropped on entry
// and on return; the write mode is restored. Without a mouse driver the
// entry is cancelled at once.
void polydrag(std::span<vertexrow> vertices);

// Lets the user enter a polygon (freehand non-zero: polydrag, else
// polyclick) into a list of capacity 8000, fills its rows through
// fillspans with info, the span of each row running from the leftmost to
// the rightmost edge point on it, and outlines it with single pixels in the
// background colour through the caller's write mode. The bottom row is
// left to the outline; a radial gradient is centred on (0, 0). A cancelled
// entry draws nothing. image is not read (brush 0).
void polyfill(const fillinfo& info, blockref image, const i16& freehand);

// Enters a polygon as polyfill does (list capacity 800) and plots its edge
// points with gpset in the foreground colour, sorted by y, then x (shared
// vertices are plotted twice). More than 8001 edge points ring the bell
// and draw nothing. info and image are accepted and not read.
void polypoints(const fillinfo& info, blockref image, const i16& freehand);

} // namespace luminar
