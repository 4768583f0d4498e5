// LUMINAR shapes and fills: rectangles, the fill engine, filled rectangles,
// stretched image blocks, ellipses, rounded rectangles, flood and paint.
//
// Conventions shared by every routine here:
// - Arguments are passed by reference. Corners (and the radii of
//   roundrect) are in-out: the routine writes the ordered and clamped values
//   back into the caller's i16 variables. Each such routine also has a value
//   overload taking int for the in-out arguments, for callers that pass
//   constants or expressions (rectangle(10, 10, 50, 50, 1, 0, 1)); that
//   overload writes nothing back, and values beyond 16 bits saturate to
//   -32768 or 32767. Overload resolution picks the reference form only when
//   every in-out argument is an i16 variable.
// - The style word: style AND 3 = 1 outline, 2 filled, 3 filled then
//   outlined in the other colour, 0 invalid (the error buzz, nothing drawn);
//   style AND 4 exchanges the two colours (first = bc, second = fc).
// - Corners are clamped to the screen 0..319 x 0..199 (fixed bounds, not the
//   clip window), never rejected.
// - Nothing reports errors; nothing here writes outside the screen or the
//   caller's arrays, whatever the input (see the notes on each routine).
#pragma once

#include "core/core.h"

#include <cstdint>
#include <span>

namespace luminar {

// Screen bounds of the shapes.
inline constexpr i16 shape_xmax = 319;
inline constexpr i16 shape_ymax = 199;

// How fillspans paints a list of spans. All zeros = solid foreground colour.
struct fillinfo {
    i16 dither = 0;    // gradients: 0 = by position, -1 = random dither between ramp colours
    i16 filltype = 0;  // 0 solid, 1 mono pattern, 2 colour tile, 3 big tile, -1 gradient;
                       // >= 4 acts as 0, below -1 draws nothing
    i16 reverse = 0;   // gradients: -1 = ramp runs backwards
    i16 direction = 0; // gradients: 0 vertical, 1 radial, 2 horizontal; others draw nothing
};

// One horizontal run of pixels: row y, columns xl..xr inclusive.
struct span {
    i16 y = 0;  // the row
    i16 xl = 0; // the left column
    i16 xr = 0; // the right column (fillspans swaps the two when xr < xl)
};

// One pending seed of the flood and paint searches: the row to scan (x, y),
// the direction of travel dy (+1 or -1; the parent span lies on row y - dy)
// and the parent span's columns pl..pr.
struct floodseed {
    i16 x = 0;  // column to scan from
    i16 y = 0;  // row to scan
    i16 dy = 0; // direction of travel, +1 or -1
    i16 pl = 0; // the parent span's left column
    i16 pr = 0; // the parent span's right column
};

// ---- Error buzz ----

// The invalid-style signal: a 50 Hz tone of one clock tick, then 2000 Hz
// for one tick.
void errorbuzz();

// ---- Rectangles ----

// Draws an axis-aligned rectangle: outline, fill (one gline per row, top to
// bottom) or both, through the caller's write mode. The corners are ordered
// and clamped first (written back even for an invalid style). The outline
// is top, right, bottom, left, so each corner pixel is written twice.
void rectangle(i16& x0, i16& y0, i16& x1, i16& y1, const i16& fc, const i16& bc, const i16& style);
void rectangle(int x0, int y0, int x1, int y1, const i16& fc, const i16& bc, const i16& style);

// ---- Fill engine ----

// Paints spans 0..count-1 as info asks, in the context's foreground and
// background colours (the gradient ramp runs over the palette indices
// between them). Changes the list in place: swaps xl and xr where xr < xl
// and sorts by y, xl, xr. capacity is not read. xc, yc: the radial centre.
// Saves the write mode and restores it on every path. Random dither draws
// rndint in a fixed order, so a fill after the same seed is reproduced.
// Bounds: count is limited to spans.size(); gradient rows written raw are
// clipped to the screen (rows off it skipped, columns cut) after all their
// random draws, so the draw sequence is the same as unclipped; solid,
// pattern and tile rows have their end points moved onto the screen, as
// gline does. Positions and steps are computed in 32 bits, so spans far
// off the screen cannot overflow them.
void fillspans(std::span<span> spans, const i16& count, const i16& capacity, const i16& xc,
               const i16& yc, const fillinfo& info);

// ---- Filled rectangles and stretched blocks ----

// rectangle with a fillinfo: filltype 0 fills through the caller's write
// mode like rectangle; any other filltype hands one span per row to
// fillspans (centre = the rectangle's middle), in the context's colours.
void fillrect(i16& x0, i16& y0, i16& x1, i16& y1, const i16& fc, const i16& bc, const i16& style,
              const fillinfo& info);
void fillrect(int x0, int y0, int x1, int y1, const i16& fc, const i16& bc, const i16& style,
              const fillinfo& info);

// Draws an image block scaled onto the rectangle (x0, y0)-(x1, y1) by point
// sampling with 16.16 fixed-point steps; raw pixels, no write mode. The
// corners are ordered and written back, not clamped; the part of the
// destination that lies off the screen is clipped away (sampling positions
// are unchanged). Pixels past the block's data read as 0.
void blkstretch(i16& x0, i16& y0, i16& x1, i16& y1, blockref image);
void blkstretch(int x0, int y0, int x1, int y1, blockref image);

// ---- Ellipses and rounded rectangles ----

// An ellipse around (xc, yc) with radii a, b: outline points (gpset) and/or
// filled rows (gline), through the caller's write mode. info is accepted
// and not read.
void ellipse(const i16& xc, const i16& yc, const i16& a, const i16& b, const i16& fc, const i16& bc,
             const i16& style, const fillinfo& info = {});

// The same ellipse with its interior painted by fillspans as info asks:
// the ramp runs between the first and second colour, a radial gradient is
// centred on (xc, yc). The context's foreground and background colours are
// restored on every exit. Spans are kept on the screen whatever the centre.
void fillellipse(const i16& xc, const i16& yc, const i16& a, const i16& b, const i16& fc,
                 const i16& bc, const i16& style, const fillinfo& info);

// A rectangle with quarter-ellipse corners of radii a, b. Corners are
// ordered and clamped like rectangle's; a and b are cut to half the width
// and height; all six are written back.
void roundrect(i16& x0, i16& y0, i16& x1, i16& y1, i16& a, i16& b, const i16& fc, const i16& bc,
               const i16& style);
void roundrect(int x0, int y0, int x1, int y1, int a, int b, const i16& fc, const i16& bc,
               const i16& style);

// ---- Flood and paint ----

// Fills the 4-connected region of the seed pixel's colour, then paints it
// with fillspans (radial centre = the seed). Escape cancels the search: the
// found part keeps the marker colour and nothing is filled. The write mode
// and foreground colour are unchanged afterwards. The keyboard is polled
// after every search step (platform::inkey); keys other than Escape are
// discarded. A seed off the screen is first moved onto its nearest edge.
void flood(const i16& x, const i16& y, const fillinfo& info);

// Fills the 4-connected region around the seed bounded by the background
// colour, then paints it with fillspans. Escape cancels as in flood.
// Leaves write mode 0.
void paint(const i16& x, const i16& y, const fillinfo& info);

// One search step of flood (run of the foreground colour, marked in
// foreground + 1, or 0 after 255) and of paint (run of non-background
// pixels, marked in the background colour). stackcap and spancap are the
// highest usable indices; seeds and spans beyond them (or beyond the
// arrays) are dropped. floodstep restores the write mode and background
// colour; paintstep leaves write mode 0.
void floodstep(std::span<floodseed> stack, i16& sp, const i16& stackcap, std::span<span> spans,
               i16& count, const i16& spancap);
void paintstep(std::span<floodseed> stack, i16& sp, const i16& stackcap, std::span<span> spans,
               i16& count, const i16& spancap);

} // namespace luminar
