// Shape tools built on the drags (recttool, roundtool, ellipsetool) and the
// freehand stroke tools (freehand, freeshape).
#include "shapes/shapetools.h"

#include "core/core.h"
#include "devices/devices.h"
#include "platform/console.h"
#include "platform/mouse_driver.h"
#include "shapes/shapes.h"

namespace luminar {

namespace {

constexpr i16 kStartSize = 8; // box size and radii of the first shape

// Runs boxdrag shape after shape; draw(x, y, w, h) draws a placed box. A
// both-buttons click ends the loop quietly, any other ending state with
// the bell.
template <class Draw> void boxloop(Draw draw) {
    if (!platform::mouse_driver_present()) {
        setmode(0);
        return;
    }
    i16 w = kStartSize, h = kStartSize;
    i16 buttons = 0, x = 0, y = 0;
    mget(buttons, x, y);
    mwait();
    do {
        boxdrag(buttons, x, y, w, h, 0);
        if (buttons == 1) {
            mwait();
            draw(x, y, w, h);
        } else if (buttons == 3) {
            mwait();
        } else {
            platform::beep();
        }
    } while (buttons == 1);
}

// Pattern source bits for an ellipse outline of the given filltype, or -1
// when the filltype has none (drawn in write mode 0).
int patternsource(i16 filltype) {
    switch (filltype) {
    case 0:
        return 0;
    case 1:
        return 8;
    case 2:
        return 16;
    case 3:
        return 24;
    default:
        return -1;
    }
}

// One stroke tool: closed strokes draw a line back to the stroke's start.
void strokes(i16 colour, bool closed) {
    setmode(0);
    if (!platform::mouse_driver_present()) return;
    mshow();
    i16 buttons = 0, x = 0, y = 0;
    do {
        if (closed) setmode(0);
        mget(buttons, x, y);
        if (buttons == 1) {
            mhide();
            const i16 sx = x, sy = y;
            i16 x2 = x, y2 = y;
            do {
                mget(buttons, x2, y2);
                gline(x, y, x2, y2, colour);
                x = x2;
                y = y2;
            } while (buttons == 1);
            if (closed) gline(x, y, sx, sy, colour);
            mshow();
        }
    } while (buttons != 3);
    mhide();
    setmode(0);
}

} // namespace

void recttool(const i16& fc, const i16& bc, const i16& style, const fillinfo& info) {
    boxloop([&](i16 x, i16 y, i16 w, i16 h) {
        fillrect(x, y, x + w - 1, y + h - 1, fc, bc, style, info);
    });
}

void roundtool(const i16& fc, const i16& bc, const i16& style) {
    boxloop([&](i16 x, i16 y, i16 w, i16 h) {
        roundrect(x, y, x + w - 1, y + h - 1, kStartSize, kStartSize, fc, bc, style);
    });
}

void ellipsetool(const i16& fc, const i16& bc, const i16& style, const fillinfo& info) {
    const i16 saved = getmode();
    if (!platform::mouse_driver_present()) {
        setmode(0);
        return;
    }
    i16 a = kStartSize, b = kStartSize;
    i16 buttons = 0, x = 0, y = 0;
    mget(buttons, x, y);
    mwait();
    do {
        ellipsedrag(buttons, x, y, a, b);
        if (buttons == 1) {
            mwait();
            if (info.filltype == -1) {
                fillellipse(x, y, a, b, fc, bc, style, info);
            } else {
                const int source = patternsource(info.filltype);
                if (source >= 0) setmode(static_cast<i16>(saved | source));
                ellipse(x, y, a, b, fc, bc, style, info);
            }
            setmode(saved);
        } else if (buttons == 3) {
            mwait();
        } else {
            platform::beep();
        }
    } while (buttons == 1);
}

void freehand(const i16& colour) {
    strokes(colour, false);
}

void freeshape(const i16& colour) {
    strokes(colour, true);
}

} // namespace luminar
