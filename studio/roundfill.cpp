// Rounded rectangles filled by the fill engine, and the tool that places them.
#include "studio/roundfill.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/mouse_driver.h"
#include "shapes/shapetools.h"

namespace studio {

using namespace luminar;

namespace {

constexpr int kWidth = 320, kHeight = 200;
constexpr i16 kRadius = 8; // as the library's rounded-rectangle tool

// Which pixels of rows y0..y1 roundrect's filled form covers, as one span
// a row: it is drawn twice in two colours over the rows (each time put
// back), so that pixels already of either colour cannot be mistaken.
std::vector<span> inside_spans(int x0, int y0, int x1, int y1, int a, int b) {
    std::uint8_t* scr = platform::screen();
    const auto first = scr + y0 * kWidth, last = scr + (y1 + 1) * kWidth;
    const std::vector<std::uint8_t> keep(first, last);
    std::array<std::vector<std::uint8_t>, 2> drawn;
    for (int pass = 0; pass < 2; ++pass) {
        const i16 c = static_cast<i16>(pass + 1);
        roundrect(x0, y0, x1, y1, a, b, c, c, 2);
        drawn[static_cast<std::size_t>(pass)].assign(first, last);
        std::copy(keep.begin(), keep.end(), first);
    }
    std::vector<span> spans;
    for (int y = y0; y <= y1; ++y) {
        int xl = -1, xr = -1;
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>((y - y0) * kWidth + x);
            if (drawn[0][at] == 1 && drawn[1][at] == 2) {
                if (xl < 0) xl = x;
                xr = x;
            }
        }
        if (xl >= 0) spans.push_back(span{static_cast<i16>(y), static_cast<i16>(xl), static_cast<i16>(xr)});
    }
    return spans;
}

} // namespace

void fill_roundrect(int x0, int y0, int x1, int y1, int a, int b, i16 fc, i16 bc, i16 style,
                    const fillinfo& info) {
    if (info.filltype == 0 || (style & 3) == 1) {
        roundrect(x0, y0, x1, y1, a, b, fc, bc, style);
        return;
    }
    // Corners in order and on the screen, as roundrect takes them.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    x0 = std::clamp(x0, 0, kWidth - 1), x1 = std::clamp(x1, 0, kWidth - 1);
    y0 = std::clamp(y0, 0, kHeight - 1), y1 = std::clamp(y1, 0, kHeight - 1);
    const i16 mode = getmode();
    setmode(0);
    std::vector<span> spans = inside_spans(x0, y0, x1, y1, a, b);
    setmode(mode);
    const i16 count = static_cast<i16>(spans.size());
    const i16 xc = static_cast<i16>((x1 - x0) / 2 + x0), yc = static_cast<i16>((y1 - y0) / 2 + y0);
    if (count > 0) fillspans(spans, count, count, xc, yc, info);
    if ((style & 3) == 3) roundrect(x0, y0, x1, y1, a, b, bc, fc, 1);
}

void roundfilltool(i16 fc, i16 bc, i16 style, const fillinfo& info) {
    if (!platform::mouse_driver_present()) return;
    i16 w = kRadius, h = kRadius;
    i16 buttons = 0, x = 0, y = 0;
    mget(buttons, x, y);
    mwait();
    do {
        boxdrag(buttons, x, y, w, h, 0);
        if (buttons == 1) {
            mwait();
            fill_roundrect(x, y, x + w - 1, y + h - 1, kRadius, kRadius, fc, bc, style, info);
        } else if (buttons == 3) {
            mwait();
        } else {
            platform::beep();
        }
    } while (buttons == 1);
    setmode(0);
}

} // namespace studio
