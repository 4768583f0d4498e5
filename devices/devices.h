// LUMINAR device services: the mouse (driver units 640 x 200, button bits
// 1 left, 2 right, 4 middle) and the colour table (256 entries of 6-bit
// red, green, blue; a palette string is exactly 768 bytes).
//
// Without a mouse driver every mouse service returns at once and leaves
// the caller's variables as they were; mreset still sets its status to 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace luminar {

using i16 = std::int16_t;

// ---- Mouse ----
void mreset(i16& status, i16& buttons);
void mshow();
void mhide();
void mgetraw(i16& buttons, i16& x, i16& y);  // driver units
void mget(i16& buttons, i16& x, i16& y);     // x in screen pixels (driver x / 2)
void mwait();                                // until all three buttons are up
void msetraw(const i16& x, const i16& y);    // driver units
void mset(const i16& x, const i16& y);       // screen pixels
void mpress(i16& button, i16& count, i16& x, i16& y);
void mrelease(i16& button, i16& count, i16& x, i16& y);
void mlimits(const i16& x1, const i16& y1, const i16& x2, const i16& y2);
void mcursor(const i16& hotx, const i16& hoty, std::span<const std::uint8_t, 64> shape);
void mmotion(i16& a, i16& b);

// ---- Palette ----
void getrgb(const i16& index, i16& red, i16& green, i16& blue);
void setrgb(const i16& index, const i16& red, const i16& green, const i16& blue);
void getpal(std::string& pal);        // only a 768-byte string is filled
void setpal(const std::string& pal);  // waits for the retrace; only 768 bytes are written
void greypal();
void palstep();
void palcycle();

} // namespace luminar
