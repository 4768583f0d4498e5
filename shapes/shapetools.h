// Interactive shape tools: rubber-band drags (boxdrag, ellipsedrag,
// linedrag) and the tools built on them (recttool, roundtool, ellipsetool,
// freehand, freeshape).
//
// Rubber bands are drawn in write mode 3 (exclusive-or) in colour 255 and
// erased by drawing them again, so a drag leaves the screen as it found it.
// The drags and tools poll the mouse in tight loops, with no time-out; they
// return only through the buttons. Button states: 1 left, 2 right, 3 both,
// 4 middle.
//
// Arguments are 16-bit integers by reference; those that a routine writes
// back are non-const, the read-only ones are const references so that
// callers may pass constants.
//
// Without a mouse driver there is nothing to poll: the drags return at once
// with buttons 0 and draw nothing (boxdrag still keeps x, y inside the
// edges), and the tools end at once, rather than spinning for ever.
#pragma once

#include "shapes/shapes.h"

namespace luminar {

// Moves a w x h box (top-left x, y) with the mouse; the right button held
// resizes it from its bottom-right corner (snap non-zero: sizes in steps of
// 8, 8..48). Ends on any state but 0 and 2 and writes it to buttons; writes
// the final x, y (kept inside the right and bottom edges) and a changed w, h.
// Leaves write mode 0.
void boxdrag(i16& buttons, i16& x, i16& y, i16& w, i16& h, const i16& snap);

// boxdrag for an ellipse around its centre (x, y) with radii a, b; the
// right button moves the handle (x + a, y + b). No snapping, the centre is
// not kept on the screen. Leaves write mode 0.
void ellipsedrag(i16& buttons, i16& x, i16& y, i16& a, i16& b);

// Lets the user pick a line. buttons = 1 on entry starts the line at the
// last end (x1, y1); otherwise waits (cursor shown) for a press that gives
// the start. While the left button picked the start, a rubber line follows
// the mouse until the next press, whose state and point come back in
// buttons and x1, y1. Restores the caller's write mode and leaves the
// screen as it found it; the caller draws the final line.
void linedrag(i16& buttons, i16& x0, i16& y0, i16& x1, i16& y1);

// Shape after shape with boxdrag (starting 8 x 8): a left click draws
// fillrect with fc, bc, style and info; both buttons end the tool; any
// other ending state rings the bell and ends it. Leaves write mode 0.
void recttool(const i16& fc, const i16& bc, const i16& style, const fillinfo& info);

// As recttool, drawing roundrect with corner radii 8 and 8.
void roundtool(const i16& fc, const i16& bc, const i16& style);

// As recttool with ellipsedrag (radii starting at 8): filltype -1 draws
// fillellipse; filltype 0..3 draws ellipse through the matching pattern
// source (mode 0, 8, 16, 24 combined with the mode on entry). Leaves write
// mode 0.
void ellipsetool(const i16& fc, const i16& bc, const i16& style, const fillinfo& info);

// Draws strokes in colour while the left button alone is held; both
// buttons end the tool. Leaves write mode 0.
void freehand(const i16& colour);

// As freehand, each stroke closed by a line back to where it began.
void freeshape(const i16& colour);

} // namespace luminar
