// The benchmark's test pictures (see natural_picture.h).
#include "natural_picture.h"

#include <algorithm>
#include <cmath>

namespace benchpics {
namespace {

// A small deterministic hash noise, 0..255.
std::uint8_t hash(int x, int y, int seed) {
    // Multiply and xor in unsigned 32-bit arithmetic, where wrapping is defined. Equal inputs
    // always give equal bytes, so every run draws the same pictures.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<std::uint8_t>((h ^ (h >> 16)) & 255);
}

// Smooth value noise 0..1 with cells of the given size.
double smooth(double x, double y, int cell, int seed) {
    // Value noise: the four corners of the cell around (x, y) take hash values, blended by
    // weights. For example, x = 30 with cell 24 gives cx = 1 and fx = 0.25.
    const int cx = static_cast<int>(std::floor(x / cell)), cy = static_cast<int>(std::floor(y / cell));
    const double fx = x / cell - cx, fy = y / cell - cy;
    auto at = [&](int i, int j) { return hash(cx + i, cy + j, seed) / 255.0; };
    // Smoothstep: fx = 0.25 weighs the far corner 0.15625 rather than 0.25. Its flat slope at 0
    // and 1 hides the cell edges.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

// Fills entries first..first+count-1 linearly from the first colour to the second, truncating each
// component. With count 1, only the first colour is set.
void ramp(Picture& p, int first, int count, double r0, double g0, double b0, double r1, double g1,
          double b1) {
    for (int i = 0; i < count; ++i) {
        const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
        p.palette[3 * (first + i)] = static_cast<std::uint8_t>(r0 + (r1 - r0) * t);
        p.palette[3 * (first + i) + 1] = static_cast<std::uint8_t>(g0 + (g1 - g0) * t);
        p.palette[3 * (first + i) + 2] = static_cast<std::uint8_t>(b0 + (b1 - b0) * t);
    }
}

} // namespace

// Layers are drawn back to front (sky, sun, clouds, hills, grass, houses), each overwriting the
// last. The palette ranges above give each layer its own colours.
Picture landscape() {
    Picture p;
    ramp(p, 0, 48, 8, 16, 40, 40, 52, 63);     // sky, dark to light
    ramp(p, 48, 16, 50, 50, 52, 63, 63, 63);   // clouds
    ramp(p, 64, 48, 4, 20, 4, 24, 50, 16);     // grass
    ramp(p, 112, 32, 16, 12, 10, 44, 36, 30);  // hills and rock
    ramp(p, 144, 32, 20, 8, 4, 50, 30, 18);    // roofs and walls
    ramp(p, 176, 16, 40, 40, 10, 63, 63, 30);  // lit windows, sun
    ramp(p, 192, 64, 0, 0, 0, 63, 63, 63);     // greys
    auto& s = p.pixels;
    auto put = [&](int x, int y, int c) {
        // Clips to 320 × 200, so the shapes below need no bounds checks of their own.
        if (x >= 0 && x < 320 && y >= 0 && y < 200) s[y * 320 + x] = static_cast<std::uint8_t>(c);
    };
    // Sky: 48 bands, dithered where two bands meet.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Spreads rows 0..130 over the 48 sky bands. For example, y = 63 gives v = 22.78,
            // whose fraction of 0.78 exceeds 0.7, so a pixel moves up to band 23 when 0.78 × 255 =
            // 198 beats its hash. Rows below 130 are clamped to 47.
            const double v = y * 47.0 / 130.0;
            const int band = static_cast<int>(v);
            const bool up = (v - band) * 255 > hash(x, y, 1) && (v - band) > 0.7;
            put(x, y, std::min(47, band + (up ? 1 : 0)));
        }
    // The sun and clouds.
    for (int y = 10; y < 50; ++y)
        for (int x = 240; x < 290; ++x) {
            // d stays under 18, so d × 0.5 reaches at most 8. The sun therefore uses colours
            // 176..184.
            const double d = std::hypot(x - 265.0, y - 30.0);
            if (d < 18) put(x, y, 176 + std::min(15, static_cast<int>(d * 0.5)));
        }
    for (int y = 5; y < 80; ++y)
        for (int x = 0; x < 320; ++x) {
            // The y axis is stretched by 2.5 to make flat clouds. Their density fades linearly
            // from a peak at y = 40 to nothing at y = 0 and y = 80.
            const double c = smooth(x, y * 2.5, 24, 2) * (1 - std::abs(y - 40) / 40.0);
            if (c > 0.42) put(x, y, 48 + std::min(15, static_cast<int>((c - 0.42) * 60)));
        }
    // Hills with a rocky texture.
    for (int x = 0; x < 320; ++x) {
        // The sines and the noise give tops of about 68 to 129. Colour grows with depth by one
        // step per 6 rows, capped at 143.
        const int top = static_cast<int>(95 + 18 * std::sin(x / 37.0) + 9 * std::sin(x / 13.0 + 1) +
                                         6 * smooth(x, 0, 8, 3));
        for (int y = top; y < 200; ++y)
            put(x, y, 112 + std::min(31, static_cast<int>(smooth(x, y, 6, 4) * 20) + (y - top) / 6));
    }
    // Grass in front, with clumps.
    for (int x = 0; x < 320; ++x) {
        // The grass line runs from 127 to 143 and overwrites the hills below it.
        const int top = static_cast<int>(135 + 8 * std::sin(x / 29.0 + 2));
        for (int y = top; y < 200; ++y) {
            // The base colour is 64 plus up to 30 plus 0..3. Clumps add 8, and the cap of 111
            // keeps the result in the grass range.
            int c = 64 + static_cast<int>(smooth(x, y, 10, 5) * 30) + (hash(x, y, 6) >> 6);
            if ((hash(x / 3, y / 2, 7) & 15) == 0) c += 8;
            put(x, y, std::min(111, c));
        }
    }
    // Houses with roofs and windows.
    for (int h = 0; h < 6; ++h) {
        // House h: for example, h = 5 has x0 = 272, w = 42, base 158 and height 31. Its roof
        // reaches x = 315, inside the screen.
        const int x0 = 12 + h * 52, w = 30 + (h % 3) * 6, base = 150 + (h % 2) * 8, ht = 26 + (h % 4) * 5;
        for (int y = base - ht; y < base; ++y)
            for (int x = x0; x < x0 + w; ++x)
                put(x, y, 150 + h);
        // Each of the 12 roof rows is one pixel narrower at each end than the row below. The roof
        // starts 2 pixels beyond the walls.
        for (int r = 0; r < 12; ++r)
            for (int x = x0 - 2 + r; x < x0 + w + 2 - r; ++x)
                put(x, base - ht - 1 - r, 144 + (h % 3));
        // Windows are 5 × 5 on a 9-pixel grid, only where a whole window fits. The parity of the
        // corner's hash chooses lit (180) or grey (200).
        for (int wy = base - ht + 5; wy + 6 < base; wy += 9)
            for (int wx = x0 + 4; wx + 5 < x0 + w; wx += 9)
                for (int y = wy; y < wy + 5; ++y)
                    for (int x = wx; x < wx + 5; ++x)
                        put(x, y, (hash(wx, wy, 8) & 1) ? 180 : 200);
    }
    return p;
}

// A grey ramp with an independent hash byte in every pixel, so the picture has no structure.
Picture noise() {
    Picture p;
    ramp(p, 0, 256, 0, 0, 0, 63, 63, 63);
    for (int i = 0; i < 64000; ++i)
        p.pixels[i] = hash(i % 320, i / 320, 9);
    return p;
}

} // namespace benchpics
