// Polygon entry: polyclick and polydrag.
#include "core/core.h"
#include "devices/devices.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "shapes/polytools.h"
#include "shapes/shapetools.h"
#include "tools/flushkeys.h"

#include <string>

namespace luminar {

namespace {

constexpr i16 kBand = 255;
constexpr char kEscape = 27;

// Appends (x, y) as the next vertex; false (nothing written) when the list
// has no free row left.
bool append(std::span<vertexrow> v, i16 x, i16 y) {
    const int n = vertexcount(v);
    if (v.empty() || n > vertexcapacity(v)) return false;
    v[n] = {x, y};
    v[0][0] = static_cast<i16>(n + 1);
    return true;
}

bool full(std::span<const vertexrow> v) {
    return vertexcount(v) >= vertexcapacity(v);
}

// Closes the polygon with a copy of vertex 1 and its closing edge, then
// draws every edge once more to erase the outline.
void closeanderase(std::span<vertexrow> v) {
    if (vertexcount(v) >= 2) {
        const vertexrow first = v[1];
        const vertexrow last = v[vertexcount(v) - 1];
        if (append(v, first[0], first[1])) gline(last[0], last[1], first[0], first[1], kBand);
    }
    const int n = vertexcount(v);
    for (int i = 1; i <= n - 2; ++i)
        gline(v[i][0], v[i][1], v[i + 1][0], v[i + 1][1], kBand);
}

void cancel(std::span<vertexrow> v) {
    if (!v.empty()) v[0][0] = -1;
}

} // namespace

void polyclick(std::span<vertexrow> vertices) {
    flushkeys();
    const i16 saved = getmode();
    setmode(3);
    bool cancelled = !platform::mouse_driver_present();
    if (!cancelled) {
        i16 buttons = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        linedrag(buttons, x0, y0, x1, y1);
        // A right (or both-buttons) press first gives no edge yet: the first
        // edge ends where it starts instead of at a point never chosen.
        if (buttons != 1) {
            x1 = x0;
            y1 = y0;
        }
        if (append(vertices, x0, y0) && append(vertices, x1, y1)) gline(x0, y0, x1, y1, kBand);
        // The loop runs at least once, unless the first edge already filled
        // the list: the closing vertex needs the last free row.
        if (!full(vertices)) {
            do {
                buttons = 1;
                linedrag(buttons, x0, y0, x1, y1);
                if (append(vertices, x1, y1)) gline(x0, y0, x1, y1, kBand);
                const std::string key = platform::inkey();
                if (key.size() == 1 && key[0] == kEscape) cancelled = true;
            } while (buttons != 2 && !full(vertices) && !cancelled);
        }
        closeanderase(vertices);
    }
    if (cancelled) cancel(vertices);
    flushkeys();
    setmode(saved);
}

void polydrag(std::span<vertexrow> vertices) {
    flushkeys();
    const i16 saved = getmode();
    setmode(3);
    bool cancelled = !platform::mouse_driver_present();
    if (!cancelled) {
        mshow();
        i16 buttons = 0, x = 0, y = 0;
        std::string key;
        do {
            mget(buttons, x, y);
            key = platform::inkey();
        } while (buttons == 0 && key.empty());
        mhide();
        cancelled = buttons != 1;
        if (!cancelled) {
            append(vertices, x, y);
            i16 lx = x, ly = y;
            while (buttons == 1 && !full(vertices)) {
                mget(buttons, x, y);
                if (x != lx || y != ly) {
                    if (append(vertices, x, y)) gline(lx, ly, x, y, kBand);
                    lx = x;
                    ly = y;
                }
            }
            closeanderase(vertices);
        }
    }
    if (cancelled) cancel(vertices);
    flushkeys();
    setmode(saved);
}

} // namespace luminar
