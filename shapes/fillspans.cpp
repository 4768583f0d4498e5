// fillspans: the fill engine. Paints a span list solid, through a pattern or
// tile, or as a vertical, horizontal or radial colour gradient, plain or
// randomly dithered, over the palette run between the context's colours.
//
// Lines in write mode 0 (the solid kind and the plain vertical gradient) are
// filled straight into the screen with the pixels gline would give there;
// the pattern and tile kinds go through gline and the write mode.
//
// Bounds: at most spans.size() spans are used, whatever count says. The
// solid, pattern, tile and plain vertical kinds move off-screen end points
// onto the screen edge, as gline does. Gradient rows written
// raw with putrun are clipped here instead: each row is computed over its
// whole span (so the random draws are the same as for an unclipped row) and
// only its on-screen part, if the row is on the screen, is written.
//
// The sort is on a packed (y, xl, xr) key (of the keys alone for lists up
// to 1024 spans, merging the ordered runs that seed fills give), skipped
// when the list already is in order (as the ellipses hand it over); equal
// keys are equal spans, so any sort gives the same list. The working arrays (ramp, row
// buffer) live on the stack for the call.
#include "shapes/rowscan.h"
#include "shapes/shapes.h"
#include "shapes/shapeutil.h"

#include "platform/display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace luminar {

namespace {

// The run of consecutive palette indices between the two colours.
struct colourramp {
    std::array<i16, 256> c{};
    int n = 0;
};

colourramp makeramp(int f, int b, bool reversed) {
    int lo = std::min(f, b), hi = std::max(f, b);
    if (hi == lo) hi = lo + 1;
    if (hi > 255) {
        lo = 0;
        hi = 255;
    }
    colourramp r;
    r.n = hi - lo + 1;
    for (int i = 0; i < r.n; ++i)
        r.c[i] = static_cast<i16>(lo + i);
    if (reversed)
        for (int i = 0; i < r.n / 2; ++i)
            std::swap(r.c[i], r.c[r.n - 1 - i]);
    return r;
}

// The dither rule: half the pixels take colour g = v div step; the others
// move one colour up (more likely as the remainder grows) or down.
inline int dithered(std::int32_t g, std::int32_t r, std::int32_t step) {
    if (rndint(256) < 128) return g;
    // step fits 16 bits for every span list on the screen; larger steps
    // (spans far off the screen) draw from the widest range rndint offers.
    const std::int32_t b = rndint(static_cast<u16>(std::min<std::int32_t>(step, 65535)));
    return r > b ? g + 1 : g - 1;
}
inline int dithered(std::int32_t v, std::int32_t step) {
    const std::int32_t g = v / step;
    return dithered(g, v - g * step, step);
}

inline int clampidx(std::int32_t idx, int n) {
    return static_cast<int>(std::clamp<std::int32_t>(idx, 0, n - 1));
}

// Collects one gradient row and writes its on-screen part with putrun.
class rowwriter {
  public:
    void begin(const span& s) {
        y_ = s.y;
        left_ = std::max<int>(s.xl, 0);
        len_ = 0;
    }
    void put(int x, i16 colour) {
        if (x >= 0 && x <= shape_xmax) buf_[len_++] = colour;
    }
    void end() {
        if (y_ < 0 || y_ > shape_ymax || len_ == 0) return;
        buf_[len_] = -1;
        putrun(static_cast<i16>(left_), y_, blockref(buf_.data(), len_ + 1));
    }

  private:
    std::array<i16, 321> buf_; // one screen row of colours and the terminator
    i16 y_ = 0;
    int left_ = 0;
    int len_ = 0;
};

// Horizontal lines in write mode 0, as gline draws them there (end points
// moved onto the screen, then the row filled), one row fill a span.
void solidrow(u8* screen, const span& sp, u8 colour) {
    const int y = std::clamp<int>(sp.y, 0, shape_ymax);
    const int xl = std::clamp<int>(sp.xl, 0, shape_xmax),
              xr = std::clamp<int>(sp.xr, 0, shape_xmax);
    rowscan::fill(screen + y * platform::kScreenWidth + xl, colour,
                  static_cast<std::size_t>(xr - xl + 1));
}
void solidrows(std::span<const span> s, u8 colour) {
    u8* screen = platform::screen();
    if (!screen) return;
    for (const span& sp : s)
        solidrow(screen, sp, colour);
}

void vertical(std::span<span> s, const colourramp& ramp, i16 dither) {
    const int n = ramp.n;
    const std::int32_t y0 = s.front().y;
    std::int32_t step = (s.back().y - y0) * 32 / n;
    if (step < 32) step = 32;
    if (dither == 0) {
        u8* screen = platform::screen(); // write mode 0 is in force
        if (!screen) return;
        for (const span& sp : s) {
            const int idx = clampidx((sp.y - y0) * 32 / step, n);
            solidrow(screen, sp, static_cast<u8>(ramp.c[idx]));
        }
    } else if (dither == -1) {
        rowwriter row;
        for (const span& sp : s) {
            const std::int32_t v = (sp.y - y0) * 32, g = v / step, r = v - g * step;
            row.begin(sp);
            for (int x = sp.xl; x <= sp.xr; ++x)
                row.put(x, ramp.c[clampidx(dithered(g, r, step), n)]);
            row.end();
        }
    }
}

void horizontal(std::span<span> s, const colourramp& ramp, i16 dither) {
    const int n = ramp.n;
    int idx = 0; // kept from pixel to pixel when dither is neither 0 nor -1
    rowwriter row;
    for (const span& sp : s) {
        std::int32_t step = (sp.xr - sp.xl) * 32 / n;
        if (step < 32) step = 32;
        row.begin(sp);
        for (int x = sp.xl; x <= sp.xr; ++x) {
            const std::int32_t v = (x - sp.xl) * 32;
            if (dither == 0)
                idx = v / step;
            else if (dither == -1)
                idx = dithered(v, step);
            idx = clampidx(idx, n);
            row.put(x, ramp.c[idx]);
        }
        row.end();
    }
}

inline std::int32_t isqrt_floor(std::int64_t sq) {
    return static_cast<std::int32_t>(std::floor(std::sqrt(static_cast<double>(sq))));
}

void radial(std::span<span> s, const colourramp& ramp, i16 dither, std::int32_t xc,
            std::int32_t yc) {
    const int n = ramp.n;
    const std::int32_t ymin = s.front().y, ymax = s.back().y;
    std::int32_t xmin = 320, xmax = -1;
    for (const span& sp : s) {
        xmin = std::min<std::int32_t>(xmin, sp.xl);
        xmax = std::max<std::int32_t>(xmax, sp.xr);
    }
    const std::int64_t rx = (xmax - xc > xc - xmin) ? xmax - xc : xmin - xc;
    const std::int64_t ry = (ymax - yc > yc - ymin) ? ymax - yc : ymin - yc;
    const std::int32_t r = isqrt_floor(rx * rx + ry * ry);
    std::int32_t step = (r * 32 + 32) / n;
    if (step < 32) step = 32;
    int idx = 0; // kept from pixel to pixel when dither is neither 0 nor -1
    rowwriter row;
    for (const span& sp : s) {
        const std::int64_t dy = sp.y - yc;
        row.begin(sp);
        for (int x = sp.xl; x <= sp.xr; ++x) {
            const std::int64_t dx = x - xc;
            const std::int32_t v = isqrt_floor(dx * dx + dy * dy) * 32;
            if (dither == 0)
                idx = v / step;
            else if (dither == -1)
                idx = dithered(v, step);
            idx = clampidx(idx, n);
            row.put(x, ramp.c[idx]);
        }
        row.end();
    }
}

// Sorts keys. A seed fill hands over its spans as a few runs of rows going
// up or down (the search climbs one way, then the other): such lists are
// cut into their ordered runs (falling runs turned round) and the runs are
// merged, which takes a pass per run instead of a full sort; lists of many
// runs go to std::sort.
void sortkeys(std::span<std::uint64_t> keys) {
    constexpr std::size_t kMaxRuns = 8;
    const std::size_t n = keys.size();
    std::array<std::uint64_t, 1024> merged;
    if (n > merged.size()) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::array<std::size_t, kMaxRuns + 1> ends{};
    std::size_t runs = 0;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        if (j < n && keys[j] < keys[i]) {
            while (j < n && keys[j] < keys[j - 1])
                ++j;
            std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(i),
                         keys.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            while (j < n && keys[j] >= keys[j - 1])
                ++j;
        }
        if (runs == kMaxRuns) {
            std::sort(keys.begin(), keys.end());
            return;
        }
        ends[runs++] = j;
        i = j;
    }
    for (std::size_t r = 1; r < runs; ++r) {
        const auto first = keys.begin(), mid = first + static_cast<std::ptrdiff_t>(ends[r - 1]),
                   last = first + static_cast<std::ptrdiff_t>(ends[r]);
        std::merge(first, mid, mid, last, merged.begin());
        std::copy(merged.begin(), merged.begin() + (last - first), first);
    }
}

} // namespace

void fillspans(std::span<span> spans, const i16& count, const i16& capacity, const i16& xc,
               const i16& yc, const fillinfo& info) {
    (void)capacity; // the callers' declared capacity; the array's size bounds the list
    shapeutil::modeguard mode;
    mode.set(0);
    const int f = getfgd(), b = getbkg();

    const std::size_t cnt = count > 0 ? std::min<std::size_t>(count, spans.size()) : 0;
    const std::span<span> list = spans.first(cnt);
    // Sort by y, then xl, then xr (one 48-bit key, order-preserving for
    // signed values). Lists that come sorted, as the ellipses' do, are
    // only checked.
    const auto key = [](const span& p) {
        const auto u = [](i16 v) {
            return static_cast<std::uint64_t>(static_cast<u16>(v ^ 0x8000));
        };
        return u(p.y) << 32 | u(p.xl) << 16 | u(p.xr);
    };
    bool sorted = true;
    i16 py = INT16_MIN, pl = INT16_MIN, pr = INT16_MIN; // the previous span
    for (span& sp : list) {
        i16 xl = sp.xl, xr = sp.xr;
        if (xr < xl) {
            std::swap(xl, xr);
            sp.xl = xl;
            sp.xr = xr;
        }
        if (sp.y != py ? sp.y < py : (xl != pl ? xl < pl : xr < pr)) sorted = false;
        py = sp.y;
        pl = xl;
        pr = xr;
    }
    if (!sorted) {
        // Lists up to 1024 spans sort as plain keys on the stack and are
        // unpacked again: equal keys are equal spans, so this is the list
        // that sorting the spans gives.
        constexpr std::size_t kKeys = 1024;
        if (list.size() <= kKeys) {
            std::array<std::uint64_t, kKeys> keys;
            for (std::size_t i = 0; i < list.size(); ++i)
                keys[i] = key(list[i]);
            sortkeys(std::span<std::uint64_t>(keys.data(), list.size()));
            const auto field = [](std::uint64_t k, int shift) {
                return static_cast<i16>(static_cast<u16>((k >> shift) & 0xFFFF) ^ 0x8000);
            };
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i] = span{field(keys[i], 32), field(keys[i], 16), field(keys[i], 0)};
        } else {
            std::sort(list.begin(), list.end(),
                      [&](const span& p, const span& q) { return key(p) < key(q); });
        }
    }
    if (list.empty()) return;

    if (info.filltype >= 0) {
        static constexpr i16 modes[4] = {0, 8, 16, 24};
        const i16 m = info.filltype < 4 ? modes[info.filltype] : 0;
        mode.set(m);
        if (m == 0)
            solidrows(list, static_cast<u8>(f));
        else
            for (const span& sp : list)
                gline(sp.xl, sp.y, sp.xr, sp.y, static_cast<i16>(f));
        return;
    }
    if (info.filltype != -1) return;
    if (info.direction < 0 || info.direction > 2) return;

    const colourramp ramp = makeramp(f, b, info.reverse == -1);
    switch (info.direction) {
    case 0:
        vertical(list, ramp, info.dither);
        break;
    case 1:
        radial(list, ramp, info.dither, xc, yc);
        break;
    default:
        horizontal(list, ramp, info.dither);
        break;
    }
}

} // namespace luminar
