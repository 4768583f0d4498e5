// The 16 pixel operations and 3 pattern sources, as drawing loops compiled
// once per write mode.
#include "core/writemodes.h"

#include "core/drawinfo.h"

#include <array>
#include <cstring>
#include <utility>

namespace luminar::detail {
namespace {

// Operation k (0..7) on destination d with source s and value v (v = s
// without a pattern, else the pattern colour).
template <int K> inline u8 apply(u8 d, u8 s, u8 v, u8 b, u8 f) {
    if constexpr (K == 0)
        return v;
    else if constexpr (K == 1)
        return static_cast<u8>(d & v);
    else if constexpr (K == 2)
        return static_cast<u8>(d | v);
    else if constexpr (K == 3)
        return static_cast<u8>(d ^ v);
    else if constexpr (K == 4)
        return s != 0 ? v : d;
    else if constexpr (K == 5)
        return s != b ? v : d;
    else if constexpr (K == 6)
        return s != b ? f : d;
    else
        return (s != b && d == f) ? v : d;
}

// Pattern colour of the screen position (x, y) for pattern source Src 1..3.
template <int Src> inline u8 pattern_at(int x, int y) {
    const DrawInfo& g = drawinfo;
    if constexpr (Src == 1)
        return (g.pats[g.cur_pat][y & 7] & kBitMask[x & 7]) ? g.fgd : g.bkg;
    else if constexpr (Src == 2)
        return g.tiles[g.cur_tile][(y & 7) * 8 + (x & 7)];
    else
        return g.bigtile[(y & 15) * 16 + (x & 15)];
}

// The 16 pattern colours of screen row y, for column x at index x & 15.
template <int Src> inline std::array<u8, 16> pattern_row(int y) {
    std::array<u8, 16> row;
    for (int x = 0; x < 16; ++x)
        row[x] = pattern_at<Src>(x, y);
    return row;
}

template <int Mode> void pixel_op(u8* scr, int off, u8 s) {
    constexpr int K = Mode & 7, Src = Mode >> 3;
    const u8 b = drawinfo.bkg, f = drawinfo.fgd;
    u8 v = s;
    if constexpr (Src != 0) v = pattern_at<Src>(off % kRowPitch, off / kRowPitch);
    scr[off] = apply<K>(scr[off], s, v, b, f);
}

template <int Mode> void fill_op(u8* scr, int off, int n, u8 s) {
    constexpr int K = Mode & 7, Src = Mode >> 3;
    const u8 b = drawinfo.bkg, f = drawinfo.fgd;
    if (n <= 0) return;
    // The tests of operations 4..7 look only at s, which is the same for
    // every pixel of the run: decide them once.
    if constexpr (K == 4) {
        if (s == 0) return;
    } else if constexpr (K >= 5) {
        if (s == b) return;
    }
    u8* d = scr + off;
    if constexpr (K == 6) {
        std::memset(d, f, static_cast<std::size_t>(n));
    } else if constexpr (Src == 0) {
        if constexpr (K == 0 || K == 4 || K == 5) {
            std::memset(d, s, static_cast<std::size_t>(n));
        } else {
            for (int i = 0; i < n; ++i)
                d[i] = apply<K>(d[i], s, s, b, f);
        }
    } else {
        const auto row = pattern_row<Src>(off / kRowPitch);
        const int x0 = off % kRowPitch;
        for (int i = 0; i < n; ++i)
            d[i] = apply<K>(d[i], s, row[(x0 + i) & 15], b, f);
    }
}

template <int Mode> void copy_op(u8* scr, int off, int n, const u8* src) {
    constexpr int K = Mode & 7, Src = Mode >> 3;
    const u8 b = drawinfo.bkg, f = drawinfo.fgd;
    if (n <= 0) return;
    u8* d = scr + off;
    if constexpr (Mode == 0) {
        std::memcpy(d, src, static_cast<std::size_t>(n));
    } else if constexpr (Src == 0) {
        for (int i = 0; i < n; ++i)
            d[i] = apply<K>(d[i], src[i], src[i], b, f);
    } else {
        const auto row = pattern_row<Src>(off / kRowPitch);
        const int x0 = off % kRowPitch;
        for (int i = 0; i < n; ++i)
            d[i] = apply<K>(d[i], src[i], row[(x0 + i) & 15], b, f);
    }
}

template <int Mode>
void line_op(u8* scr, int off, int major, int minor, int rowstep, bool ymajor, u8 s) {
    constexpr int K = Mode & 7, Src = Mode >> 3;
    const u8 b = drawinfo.bkg, f = drawinfo.fgd;
    if constexpr (K == 4) {
        if (s == 0) return;
    } else if constexpr (K >= 5) {
        if (s == b) return;
    }
    int x = 0, y = 0;
    const int ystep = rowstep > 0 ? 1 : -1;
    if constexpr (Src != 0) {
        x = off % kRowPitch;
        y = off / kRowPitch;
    }
    int e = 2 * minor - major;
    const int up_lo = 2 * minor, up_hi = 2 * minor - 2 * major;
    auto draw = [&]() {
        u8 v = s;
        if constexpr (Src != 0) v = pattern_at<Src>(x, y);
        scr[off] = apply<K>(scr[off], s, v, b, f);
    };
    if (ymajor) {
        for (int n = major + 1; n > 0; --n) {
            draw();
            off += rowstep;
            y += ystep;
            if (e < 0) {
                e += up_lo;
            } else {
                e += up_hi;
                ++off;
                ++x;
            }
        }
    } else {
        for (int n = major + 1; n > 0; --n) {
            draw();
            ++off;
            ++x;
            if (e < 0) {
                e += up_lo;
            } else {
                e += up_hi;
                off += rowstep;
                y += ystep;
            }
        }
    }
}

template <std::size_t... M>
constexpr std::array<ModeOps, 32> make_table(std::index_sequence<M...>) {
    return {ModeOps{&pixel_op<M>, &fill_op<M>, &copy_op<M>, &line_op<M>}...};
}

constexpr std::array<ModeOps, 32> kTable = make_table(std::make_index_sequence<32>{});

} // namespace

const ModeOps kModeOps[32] = {
#define LUMINAR_MODE(m) kTable[m]
    LUMINAR_MODE(0),  LUMINAR_MODE(1),  LUMINAR_MODE(2),  LUMINAR_MODE(3),  LUMINAR_MODE(4),
    LUMINAR_MODE(5),  LUMINAR_MODE(6),  LUMINAR_MODE(7),  LUMINAR_MODE(8),  LUMINAR_MODE(9),
    LUMINAR_MODE(10), LUMINAR_MODE(11), LUMINAR_MODE(12), LUMINAR_MODE(13), LUMINAR_MODE(14),
    LUMINAR_MODE(15), LUMINAR_MODE(16), LUMINAR_MODE(17), LUMINAR_MODE(18), LUMINAR_MODE(19),
    LUMINAR_MODE(20), LUMINAR_MODE(21), LUMINAR_MODE(22), LUMINAR_MODE(23), LUMINAR_MODE(24),
    LUMINAR_MODE(25), LUMINAR_MODE(26), LUMINAR_MODE(27), LUMINAR_MODE(28), LUMINAR_MODE(29),
    LUMINAR_MODE(30), LUMINAR_MODE(31),
#undef LUMINAR_MODE
};

} // namespace luminar::detail
