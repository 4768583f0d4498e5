// The drawing context of the graphics core (internal to core/): the one
// global record that every core routine reads, with its start values, and
// the fit and place helpers.
//
// The target is always the platform's 64,000-byte screen, 320 bytes a row,
// and the clip window always (0, 0)-(319, 199): nothing changes them, so
// they are constants here rather than fields.
#pragma once

#include "core/core.h"
#include "core/writemodes.h"
#include "platform/display.h"

#include <array>
#include <cstdint>

namespace luminar::detail {

inline constexpr int kRowPitch = 320;
inline constexpr int kClipLeft = 0;
inline constexpr int kClipRight = 319;
inline constexpr int kClipTop = 0;
inline constexpr int kClipBottom = 199;
inline constexpr int kScreenBytes = 64000;

inline constexpr int kFontSlots = 6;
inline constexpr int kFontSlotBytes = 1024;

// Mask of column c (0..7) within a pattern byte: bit 7 is the leftmost pixel.
inline constexpr std::array<u8, 8> kBitMask = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

struct DrawInfo {
    u8 fgd = 15; // foreground colour
    u8 bkg = 0;  // background colour

    // Working storage of gline: its colour and fitted end points.
    u8 line_colour = 0;
    i16 line_x1 = 0, line_y1 = 0, line_x2 = 0, line_y2 = 0;

    u16 mode = 0;                      // write mode, 0..31
    u8 op = 0;                         // pixel operation 0..15 chosen by setmode
    u8 source = 1;                     // pattern source 1 mono, 2 colour tile, 3 big tile
    const ModeOps* ops = &kModeOps[0]; // the operations of the write mode

    u8 cur_tile = 0; // current colour tile 0..3
    u8 cur_pat = 0;  // current mono pattern 0..31
    std::array<std::array<u8, 8>, 32> pats{};
    std::array<std::array<u8, 64>, 4> tiles{};
    std::array<u8, 256> bigtile{};

    // Font selection; the scales are stored as scale - 1.
    u16 font = 0;
    u16 xscale1 = 0;
    u16 yscale1 = 0;
    std::array<std::array<u8, kFontSlotBytes>, kFontSlots> fontslots{};
    std::array<bool, kFontSlots> fontloaded{};

    u16 seed = 0; // random seed

    // Angle cache of mulsin and mulcos.
    bool angle_valid = false;
    u16 angle = 0;
    u8 sin_sign = 0; // 0 or FFh
    u16 sin_value = 0;
    u8 cos_sign = 0;
    u16 cos_value = 0;
};

// The context as it is when the program starts.
constexpr DrawInfo start_drawinfo() {
    DrawInfo d;
    d.pats[0] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    for (int i = 1; i < 32; ++i)
        d.pats[i].fill(0xFF);
    for (auto& t : d.tiles)
        t.fill(255);
    d.bigtile.fill(1);
    return d;
}

extern DrawInfo drawinfo;

// Moves a point into the clip window by clamping (signed comparisons).
inline void fit_point(int& x, int& y) {
    if (x < kClipLeft)
        x = kClipLeft;
    else if (x > kClipRight)
        x = kClipRight;
    if (y < kClipTop)
        y = kClipTop;
    else if (y > kClipBottom)
        y = kClipBottom;
}

// The target's first byte; null while no screen exists (then nothing is drawn).
inline u8* target() {
    return platform::screen();
}

// Byte offset of pixel (x, y) in the target.
inline int place(int x, int y) {
    return x + (y << 8) + (y << 6);
}

} // namespace luminar::detail
