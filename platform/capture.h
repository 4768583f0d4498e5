// Graphics statements: screen capture into an image block, the block's
// plain copy back to the screen, reading one pixel.
//
// An image block is word 0 = width * 8, word 1 = height, then the pixels,
// one byte each, row by row, kept in an array of 16-bit integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// Number of 16-bit words a w x h block takes.
constexpr std::size_t block_words(int w, int h) {
    return (4 + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 1) / 2;
}

// Captures the inclusive rectangle between (x1, y1) and (x2, y2), corners in
// any order, into dest from its first word. Corners outside the screen throw
// PlatformError, as does a dest too small for the block.
void capture(int x1, int y1, int x2, int y2, std::span<std::int16_t> dest);

// Draws a block back unchanged with its top-left corner at (x, y). A block
// that would pass the end of src or leave the screen throws PlatformError.
void put_block(int x, int y, std::span<const std::int16_t> src);

// The colour of pixel (x, y), or -1 outside the screen.
int point(int x, int y);

} // namespace platform
