// A per-pixel model of the write modes, gpset, gline and gput, written
// straight from their rules (one pixel, one decision, no fast paths), to
// cross-check the library's loops over random inputs.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace coretest {

// Drawing state read by the model: foreground f, background b, the write mode, and the 8-byte
// pattern, 8 x 8 tile and 16 x 16 big tile used as sources.
struct RefState {
    std::uint8_t f = 15, b = 0;
    int mode = 0;
    std::array<std::uint8_t, 8> pat{};
    std::array<std::uint8_t, 64> tile{};
    std::array<std::uint8_t, 256> big{};
};

// The pixel operation of st.mode on the destination byte at (x, y).
inline void ref_pixel(const RefState& st, std::uint8_t* scr, int x, int y, std::uint8_t s) {
    // Rows are 320 bytes apart, and callers pass points already fitted to the screen.
    std::uint8_t& d = scr[x + 320 * y];
    // Bits 3 and 4 pick the source: 0 the colour s, 1 a pattern bit shown as f or b, 2 the tile, 3
    // the big tile. All three are indexed by screen coordinates, so mode 13 (8 + 5) reads the
    // pattern with operation 5.
    const int src = st.mode >> 3;
    std::uint8_t v = s;
    if (src == 1)
        v = (st.pat[y % 8] & (0x80 >> (x % 8))) ? st.f : st.b;
    else if (src == 2)
        v = st.tile[(y % 8) * 8 + x % 8];
    else if (src == 3)
        v = st.big[(y % 16) * 16 + x % 16];
    // The low three bits pick how v meets d. Operations 4 to 7 test the passed colour s, not v, so
    // in source modes the choice still follows s.
    switch (st.mode & 7) {
    case 0:
        d = v;
        break;
    case 1:
        d &= v;
        break;
    case 2:
        d |= v;
        break;
    case 3:
        d ^= v;
        break;
    case 4:
        if (s != 0) d = v;
        break;
    case 5:
        if (s != st.b) d = v;
        break;
    case 6:
        if (s != st.b) d = st.f;
        break;
    case 7:
        // Writes only over pixels that already hold f.
        if (s != st.b && d == st.f) d = v;
        break;
    }
}

// Out-of-range points are pulled to the nearest edge, not dropped.
inline void ref_fit(int& x, int& y) {
    x = x < 0 ? 0 : x > 319 ? 319 : x;
    y = y < 0 ? 0 : y > 199 ? 199 : y;
}

inline void ref_gline(const RefState& st, std::uint8_t* scr, int x1, int y1, int x2, int y2,
                      std::uint8_t c) {
    ref_fit(x1, y1);
    ref_fit(x2, y2);
    int dx = x2 - x1;
    if (dx == 0) {
        const int top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
        for (int y = top; y <= bottom; ++y)
            ref_pixel(st, scr, x1, y, c);
        return;
    }
    // After the swap x never decreases, so only y needs a step sign.
    if (dx < 0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dx = -dx;
    }
    int dy = y2 - y1, ystep = 1;
    if (dy < 0) {
        dy = -dy;
        ystep = -1;
    }
    // Bresenham on the longer axis. For (0,0) to (4,2): major 4, minor 2, e starts at 0, and the
    // pixels are (0,0), (1,1), (2,1), (3,2), (4,2). A tie (e = 0) steps the minor axis.
    const bool ymajor = dy > dx;
    const int major = ymajor ? dy : dx, minor = ymajor ? dx : dy;
    int e = 2 * minor - major, x = x1, y = y1;
    // Draws major + 1 pixels, so both ends are included.
    for (int n = 0; n <= major; ++n) {
        ref_pixel(st, scr, x, y, c);
        const bool step_minor = e >= 0;
        e += step_minor ? 2 * minor - 2 * major : 2 * minor;
        if (ymajor) {
            y += ystep;
            if (step_minor) ++x;
        } else {
            ++x;
            if (step_minor) y += ystep;
        }
    }
}

// gput of a well-formed block (pixels given as bytes) without span limits.
inline void ref_gput(const RefState& st, std::uint8_t* scr, int x, int y, unsigned maxw,
                     unsigned maxh, int width, int height, const std::uint8_t* pixels) {
    // Size is the smaller of block size and max, then cut to the screen edge; the source row
    // stride stays the full block width.
    ref_fit(x, y);
    int w = static_cast<int>(maxw < static_cast<unsigned>(width) ? maxw : width);
    int h = static_cast<int>(maxh < static_cast<unsigned>(height) ? maxh : height);
    if (x + w > 320) w = 320 - x;
    if (y + h > 200) h = 200 - y;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            ref_pixel(st, scr, x + c, y + r, pixels[r * width + c]);
}

} // namespace coretest
