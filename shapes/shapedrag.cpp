// Rubber-band drags: boxdrag, ellipsedrag, linedrag.
#include "core/core.h"
#include "devices/devices.h"
#include "platform/mouse_driver.h"
#include "shapes/shapes.h"
#include "shapes/shapetools.h"

#include <algorithm>

namespace luminar {

namespace {

constexpr i16 kBand = 255; // exclusive-or colour of every rubber band

// In write mode 3, a second call with the same arguments erases the box. The box drawn is (w1 + 1)
// x (h1 + 1).
void boxband(i16 x, i16 y, i16 w1, i16 h1) {
    rectangle(x, y, x + w1, y + h1, kBand, 0, 1);
}

void ellipseband(i16 x, i16 y, i16 a, i16 b) {
    ellipse(x, y, a, b, kBand, 0, 1);
}

// This clamps from above only, so a negative v passes through unchanged.
i16 atmost(int v, int limit) {
    return static_cast<i16>(std::min(v, limit));
}

// Keeps a box of size (w1 + 1) x (h1 + 1) inside the right and bottom edges.
void keepinside(i16& x, i16& y, i16 w1, i16 h1) {
    // If shape_xmax is 319, then w1 = 49 and x = 300 move x to 270.
    if (x + w1 > shape_xmax) x = static_cast<i16>(shape_xmax - w1);
    if (y + h1 > shape_ymax) y = static_cast<i16>(shape_ymax - h1);
}

i16 snapsize(i16 v) {
    // Rounds down to a multiple of 8, then keeps the result within 8..48: 29 gives 24, 5 gives 8
    // and 70 gives 48.
    return static_cast<i16>(std::clamp(v / 8 * 8, 8, 48));
}

} // namespace

// With no buttons held, the box follows the mouse. The right button alone resizes it by its
// bottom-right corner, and any other press ends the drag. bigw and bigh keep the unsnapped size,
// so snapping never compounds between steps.
void boxdrag(i16& buttons, i16& x, i16& y, i16& w, i16& h, const i16& snap) {
    i16 bigw = w, bigh = h; // the unsnapped size
    i16 w1 = static_cast<i16>(w - 1), h1 = static_cast<i16>(h - 1);
    setmode(3);
    keepinside(x, y, w1, h1);
    if (!platform::mouse_driver_present()) {
        buttons = 0;
        setmode(0);
        return;
    }
    i16 ox = x, oy = y;
    mset(ox, oy);
    boxband(ox, oy, w1, h1);
    buttons = 0;
    while (buttons == 0 || buttons == 2) {
        if (buttons == 0) {
            do {
                mget(buttons, x, y);
            } while (buttons == 0 && x == ox && y == oy);
            if (buttons == 0) {
                boxband(ox, oy, w1, h1);
                keepinside(x, y, w1, h1);
                ox = x;
                oy = y;
                mset(ox, oy);
                boxband(ox, oy, w1, h1);
            }
        } else {
            // The pointer jumps to the unsnapped bottom-right corner, capped at the screen edge.
            // The loop then waits for it to move while the right button stays down.
            i16 ex = atmost(ox + bigw - 1, shape_xmax);
            i16 ey = atmost(oy + bigh - 1, shape_ymax);
            const i16 cx = ex, cy = ey;
            mset(ex, ey);
            do {
                mget(buttons, ex, ey);
            } while (buttons == 2 && ex == cx && ey == cy);
            if (buttons == 2) {
                boxband(ox, oy, w1, h1);
                // A corner dragged to or left of (or above) the origin leaves that dimension
                // unchanged.
                if (ex > ox) bigw = static_cast<i16>(ex - ox + 1);
                if (ey > oy) bigh = static_cast<i16>(ey - oy + 1);
                if (snap != 0) {
                    w = snapsize(bigw);
                    h = snapsize(bigh);
                } else {
                    w = bigw;
                    h = bigh;
                }
                w1 = static_cast<i16>(w - 1);
                h1 = static_cast<i16>(h - 1);
                boxband(ox, oy, w1, h1);
            }
            // The pointer goes back to the top-left corner, so releasing the button returns to
            // moving the box.
            mset(ox, oy);
        }
    }
    // The band is erased and the write mode is set to 0, not restored. x and y return the final
    // top-left corner.
    boxband(ox, oy, w1, h1);
    setmode(0);
    x = ox;
    y = oy;
}

// Works like boxdrag, with (x, y) as the centre. The right button sets a and b to the pointer's
// distance from the centre, but only where the pointer lies right of or below it.
void ellipsedrag(i16& buttons, i16& x, i16& y, i16& a, i16& b) {
    setmode(3);
    if (!platform::mouse_driver_present()) {
        buttons = 0;
        setmode(0);
        return;
    }
    i16 ox = x, oy = y;
    mset(ox, oy);
    ellipseband(ox, oy, a, b);
    buttons = 0;
    while (buttons == 0 || buttons == 2) {
        if (buttons == 0) {
            do {
                mget(buttons, x, y);
            } while (buttons == 0 && x == ox && y == oy);
            if (buttons == 0) {
                ellipseband(ox, oy, a, b);
                ox = x;
                oy = y;
                mset(ox, oy);
                ellipseband(ox, oy, a, b);
            }
        } else {
            i16 ex = atmost(ox + a, shape_xmax);
            i16 ey = atmost(oy + b, shape_ymax);
            const i16 cx = ex, cy = ey;
            mset(ex, ey);
            do {
                mget(buttons, ex, ey);
            } while (buttons == 2 && ex == cx && ey == cy);
            if (buttons == 2) {
                ellipseband(ox, oy, a, b);
                if (ex > ox) a = static_cast<i16>(ex - ox);
                if (ey > oy) b = static_cast<i16>(ey - oy);
                ellipseband(ox, oy, a, b);
            }
            mset(ox, oy);
        }
    }
    ellipseband(ox, oy, a, b);
    setmode(0);
    x = ox;
    y = oy;
}

// On entry, buttons == 1 continues from the last end point (x1, y1); any other value waits for a
// press. After a left press, a rubber line follows the pointer until the next press, then is
// erased. The whole sequence repeats until the buttons read 1, 2 or 3. Without a driver, the mode
// is left untouched.
void linedrag(i16& buttons, i16& x0, i16& y0, i16& x1, i16& y1) {
    const i16 saved = getmode();
    if (!platform::mouse_driver_present()) {
        buttons = 0;
        return;
    }
    do {
        if (buttons == 1) {
            x0 = x1;
            y0 = y1;
        } else {
            mshow();
            do {
                mget(buttons, x0, y0);
            } while (buttons == 0);
            if (buttons == 1) mwait();
            mhide();
        }
        setmode(0);
        if (buttons == 1) {
            setmode(3);
            mget(buttons, x1, y1);
            i16 dx = x1, dy = y1; // the end of the line on the screen
            gline(x0, y0, dx, dy, kBand);
            do {
                mget(buttons, x1, y1);
                // The band is redrawn only when the pointer moves: the old line is erased first,
                // then the new one is drawn.
                if (x1 != dx || y1 != dy) {
                    gline(x0, y0, dx, dy, kBand);
                    dx = x1;
                    dy = y1;
                    gline(x0, y0, dx, dy, kBand);
                }
            } while (buttons == 0);
            gline(x0, y0, dx, dy, kBand);
            if (buttons == 1) mwait();
        }
    } while (buttons != 1 && buttons != 2 && buttons != 3);
    setmode(saved);
}

} // namespace luminar
