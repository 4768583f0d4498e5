// Status overlay: a strip of full-width pixel rows that the window shows
// over the picture, never written into the screen memory, so a program can
// keep a line of help on screen while a tool draws anywhere on the screen.
// It sits at the bottom (or the top), and moves to the other edge while the
// mouse pointer is over it, so that the canvas under it can always be seen.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Shows rows of 320 palette indices (pixels.size() / 320 rows, at most 40;
// an incomplete last row is dropped). An empty span removes the overlay.
// top: it sits at the top instead, and moves to the bottom while the
// pointer is over the top rows.
void set_overlay(std::span<const std::uint8_t> pixels, bool top = false);
void clear_overlay();
// The overlay's pixels now shown (empty when none).
const std::vector<std::uint8_t>& overlay_pixels();
// The first screen row it covers in a frame now (-1 when none).
int overlay_top();

} // namespace platform
