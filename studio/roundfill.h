// Rounded rectangles with the studio's fill setting: the library's
// roundrect fills in one colour; here its shape is filled by the fill
// engine (patterns, tiles, gradients) instead.
#pragma once

#include "shapes/shapes.h"

namespace studio {

// The rounded rectangle (x0, y0)-(x1, y1) with corner radii a, b as
// roundrect draws it, its inside filled as info asks (the ramp between fc
// and bc; a radial gradient centred on the box's middle) for styles 2 and
// 3, and outlined in bc for style 3. filltype 0 and style 1 are roundrect.
void fill_roundrect(int x0, int y0, int x1, int y1, int a, int b, luminar::i16 fc, luminar::i16 bc,
                    luminar::i16 style, const luminar::fillinfo& info);

// The rounded-rectangle tool with a fill: boxes placed as roundtool places
// them (left draws, right-drag sizes, both buttons end), each drawn by
// fill_roundrect with radii 8.
void roundfilltool(luminar::i16 fc, luminar::i16 bc, luminar::i16 style,
                   const luminar::fillinfo& info);

} // namespace studio
