// The write-mode machinery of the graphics core (internal to core/).
//
// Each of the 32 write modes (8 pixel operations x 4 pattern sources) has
// its own set of drawing loops, compiled for that mode alone; setmode picks
// the set once, so a loop never decodes the mode per pixel. Every loop gives
// exactly the pixels of the per-pixel rule: the operation is applied to each
// destination byte d with the source colour s, the pattern colour p of the
// destination's screen position, and the context's background b and
// foreground f at the time of drawing.
#pragma once

#include "core/core.h"

#include <cstddef>

namespace luminar::detail {

struct ModeOps {
    // One pixel of source colour s at byte offset off of the screen scr.
    void (*pixel)(u8* scr, int off, u8 s);
    // n pixels of source colour s from offset off to the right, in one row.
    void (*fill)(u8* scr, int off, int n, u8 s);
    // n pixels whose source colours are src[0..n-1], from offset off to the
    // right, in one row.
    void (*copy)(u8* scr, int off, int n, const u8* src);
    // h rows of w block pixels, like copy row after row: the screen moves on
    // by the row pitch and the source by stride bytes.
    void (*rect)(u8* scr, int off, int w, int h, const u8* src, std::size_t stride);
    // The stepped line of major + 1 pixels from offset off: x-major lines
    // step x every pixel and y (by rowstep, +-320) when the error term says
    // so; y-major lines the other way round. The error term starts at
    // 2 * minor - major; a zero error term steps the minor coordinate.
    void (*line)(u8* scr, int off, int major, int minor, int rowstep, bool ymajor, u8 s);
};

// Indexed by the write mode 0..31.
extern const ModeOps kModeOps[32];

} // namespace luminar::detail
