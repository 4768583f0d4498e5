// Image blocks and pixel lists: gput draws a block through the write mode,
// blkpoint reads one pixel of a block, putrun writes a pixel list directly.
#include "core/drawinfo.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace luminar {
using detail::drawinfo;
using detail::kRowPitch;

// Blocks are byte layouts with little-endian words, read here through the
// bytes of the 16-bit array that holds them.
static_assert(std::endian::native == std::endian::little,
              "image blocks are read as the bytes of their 16-bit array");

namespace {
const u8* bytes_of(blockref block) {
    return reinterpret_cast<const u8*>(block.data());
}
} // namespace

void gput(i16 x, i16 y, u16 maxw, u16 maxh, blockref block, i16 /*unused*/) {
    u8* scr = detail::target();
    if (!scr || block.size() < 2) return;
    int fx = x, fy = y;
    detail::fit_point(fx, fy);
    const unsigned width = static_cast<u16>(block[0]) >> 3;
    if (width == 0) return;
    unsigned w = std::min<unsigned>(maxw, width);
    const unsigned height = static_cast<u16>(block[1]);
    if (height == 0) return;
    unsigned h = std::min<unsigned>(maxh, height);
    // Cut on the right and at the bottom. (Computed without 16-bit wrap, so
    // a huge height word cannot slip past the cut.)
    if (fx + w > detail::kClipRight + 1u) w = detail::kClipRight + 1u - fx;
    if (fy + h > detail::kClipBottom + 1u) h = detail::kClipBottom + 1u - fy;
    if (w == 0 || h == 0) return;

    // Draw only what the span holds: rows past its end are dropped, and a
    // row the span ends inside is drawn up to that end.
    const std::size_t avail = block.size() * 2 - 4;
    const u8* src = bytes_of(block) + 4;
    const int off = detail::place(fx, fy);
    const std::size_t whole = avail < w ? 0 : (avail - w) / width + 1;
    const unsigned rows = static_cast<unsigned>(std::min<std::size_t>(h, whole));
    drawinfo.ops->rect(scr, off, static_cast<int>(w), static_cast<int>(rows), src, width);
    if (rows < h) {
        const std::size_t start = static_cast<std::size_t>(rows) * width;
        if (start < avail)
            drawinfo.ops->copy(scr, off + static_cast<int>(rows) * kRowPitch,
                               static_cast<int>(avail - start), src + start);
    }
}

i16 blkpoint(i16 x, i16 y, blockref block) {
    if (block.empty()) return 0;
    const u16 width = static_cast<u16>(block[0]) >> 3;
    const u16 off = static_cast<u16>(4 + y * width + x);
    if (off >= block.size() * 2) return 0;
    return bytes_of(block)[off];
}

void putrun(i16 x, i16 y, blockref list) {
    u8* scr = detail::target();
    if (!scr) return;
    // The place is a 16-bit offset, like the display segment's; the run
    // stops at the end of the 64,000-byte screen.
    unsigned pl = static_cast<u16>(x + kRowPitch * y);
    for (const i16 word : list) {
        if ((static_cast<u16>(word) >> 8) != 0 || pl >= static_cast<unsigned>(detail::kScreenBytes))
            break;
        scr[pl++] = static_cast<u8>(word);
    }
}

} // namespace luminar
