// Patterns and tiles: filling the mono patterns, colour tiles and big tile
// that the pattern write modes read, choosing the current ones, and turning
// a colour tile into a mono pattern.
#include "core/drawinfo.h"

#include <algorithm>

namespace luminar {
using detail::drawinfo;

namespace {
// Copies src into dst; a shorter src is padded with 0.
template <std::size_t N> void load(std::array<u8, N>& dst, std::span<const u8> src) {
    const std::size_t len = std::min(src.size(), N);
    std::copy_n(src.begin(), len, dst.begin());
    std::fill(dst.begin() + static_cast<std::ptrdiff_t>(len), dst.end(), u8{0});
}
} // namespace

void loadbigtile(std::span<const u8> src) {
    load(drawinfo.bigtile, src);
}

void loadtile(i16 n, std::span<const u8> src) {
    seltile(n);
    load(drawinfo.tiles[drawinfo.cur_tile], src);
}

void seltile(i16 n) {
    drawinfo.cur_tile = static_cast<u8>(n & 3);
}

void loadpat(i16 n, std::span<const u8> src) {
    selpat(n);
    load(drawinfo.pats[drawinfo.cur_pat], src);
}

void selpat(i16 n) {
    drawinfo.cur_pat = static_cast<u8>(n & 31);
}

void tiletopat(i16 t, i16 p) {
    const auto& tile = drawinfo.tiles[t & 3];
    auto& pat = drawinfo.pats[p & 31];
    for (int row = 0; row < 8; ++row) {
        u8 bits = 0;
        for (int col = 0; col < 8; ++col)
            if (tile[row * 8 + col] != 0) bits |= detail::kBitMask[col];
        pat[row] = bits;
    }
}

} // namespace luminar
