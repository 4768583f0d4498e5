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

// d[0..n-1] := d AND / OR / XOR s (K = 1, 2, 3), 64 and then 16 bytes at
// a time.
template <int K> inline void combine_run(u8* d, u8 s, int n) {
    static_assert(K >= 1 && K <= 3);
    int i = 0;
#if defined(__GNUC__)
    using V = u8 __attribute__((vector_size(16)));
    const V vs = V{} + s;
    auto step = [&](int at) {
        V v;
        std::memcpy(&v, d + at, sizeof v);
        if constexpr (K == 1)
            v &= vs;
        else if constexpr (K == 2)
            v |= vs;
        else
            v ^= vs;
        std::memcpy(d + at, &v, sizeof v);
    };
    for (; i + 64 <= n; i += 64) {
        step(i);
        step(i + 16);
        step(i + 32);
        step(i + 48);
    }
    for (; i + 16 <= n; i += 16)
        step(i);
#endif
    for (; i < n; ++i)
        d[i] = apply<K>(d[i], s, s, 0, 0);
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
        } else if constexpr (K == 7) {
            for (int i = 0; i < n; ++i)
                d[i] = apply<K>(d[i], s, s, b, f);
        } else {
            combine_run<K>(d, s, n);
        }
    } else {
        const auto row = pattern_row<Src>(off / kRowPitch);
        const int x0 = off % kRowPitch;
        for (int i = 0; i < n; ++i)
            d[i] = apply<K>(d[i], s, row[(x0 + i) & 15], b, f);
    }
}

// One row of block pixels src[0..n-1] onto d, the row's first pixel at
// screen column x0 of row y.
template <int Mode>
inline void copy_row(u8* __restrict d, const u8* __restrict src, int n, int x0, int y) {
    constexpr int K = Mode & 7, Src = Mode >> 3;
    const u8 b = drawinfo.bkg, f = drawinfo.fgd;
    if constexpr (Mode == 0) {
        std::memcpy(d, src, static_cast<std::size_t>(n));
    } else if constexpr (Src == 0) {
        for (int i = 0; i < n; ++i)
            d[i] = apply<K>(d[i], src[i], src[i], b, f);
    } else {
        const auto row = pattern_row<Src>(y);
        for (int i = 0; i < n; ++i)
            d[i] = apply<K>(d[i], src[i], row[(x0 + i) & 15], b, f);
    }
}

template <int Mode> void copy_op(u8* scr, int off, int n, const u8* src) {
    if (n > 0) copy_row<Mode>(scr + off, src, n, off % kRowPitch, off / kRowPitch);
}

// h rows of w pixels; rows stride bytes apart in the source. The common
// sprite widths 8 and 16 get loops of a fixed width; full-width opaque
// blocks are copied in one piece.
template <int Mode>
void rect_op(u8* scr, int off, int w, int h, const u8* src, std::size_t stride) {
    if (w <= 0 || h <= 0) return;
    const int x0 = off % kRowPitch;
    int y = off / kRowPitch;
    u8* d = scr + off;
    if constexpr (Mode == 0) {
        // Whole screen rows from a block as wide as the screen: the rows lie
        // end to end on both sides, so they are one copy.
        if (w == kRowPitch && stride == static_cast<std::size_t>(kRowPitch)) {
            std::memcpy(d, src, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            return;
        }
    }
    if constexpr ((Mode >> 3) == 0) {
        if (w == 16) {
            for (int r = 0; r < h; ++r, d += kRowPitch, src += stride)
                copy_row<Mode>(d, src, 16, x0, y + r);
            return;
        }
        if (w == 8) {
            for (int r = 0; r < h; ++r, d += kRowPitch, src += stride)
                copy_row<Mode>(d, src, 8, x0, y + r);
            return;
        }
    }
    for (int r = 0; r < h; ++r, d += kRowPitch, src += stride)
        copy_row<Mode>(d, src, w, x0, y + r);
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
    return {ModeOps{&pixel_op<M>, &fill_op<M>, &copy_op<M>, &rect_op<M>, &line_op<M>}...};
}

constexpr std::array<ModeOps, 32> kTable = make_table(std::make_index_sequence<32>{});

} // namespace

// A plain array, so that its address is a constant for the context's start value.
const ModeOps kModeOps[32] = {
    kTable[0],  kTable[1],  kTable[2],  kTable[3],  kTable[4],  kTable[5],  kTable[6],  kTable[7],
    kTable[8],  kTable[9],  kTable[10], kTable[11], kTable[12], kTable[13], kTable[14], kTable[15],
    kTable[16], kTable[17], kTable[18], kTable[19], kTable[20], kTable[21], kTable[22], kTable[23],
    kTable[24], kTable[25], kTable[26], kTable[27], kTable[28], kTable[29], kTable[30], kTable[31]};

} // namespace luminar::detail
