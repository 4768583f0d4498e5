// LUMINAR device services: the mouse (driver units 640 x 200, button bits
// 1 left, 2 right, 4 middle) and the colour table (256 entries of 6-bit
// red, green, blue; a palette string is exactly 768 bytes).
//
// Without a mouse driver every mouse service returns at once and leaves
// the caller's variables as they were; mreset still sets its status to 0.
// Every mouse service asks afresh whether a driver is there; the layer
// keeps no state of its own.
//
// Choices made here:
// - mcursor hands the hot spot to the driver as given, kept inside the
//   driver's range -16..16 (a value outside is clamped to it), so a hot spot
//   0..15 inside the 16 x 16 cursor lands where the caller put it.
// - mmotion returns the pointer's motion since the last call as the driver
//   counts it: a horizontal, b vertical, positive to the right and down.
// - mpress and mrelease with a button number other than 0, 1, 2 report the
//   present button state, a count of 0 and the present position.
// - mget halves the driver's x as a signed number: a driver x below 0 (a
//   range set with mlimits) gives a negative screen x, not a large one.
// - palcycle restores the saved colour table also when the session is
//   ended (platform::QuitRequested) while it cycles.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace luminar {

using i16 = std::int16_t;

// ---- Mouse ----

// Resets the mouse driver and reads its state: status := -1 when a mouse
// is installed, else 0; buttons := the driver's number of buttons (1..3).
// Without a driver: status := 0, buttons unchanged.
void mreset(i16& status, i16& buttons);
// Shows the driver's cursor (drawn over the presented picture, never into
// the screen memory). Nothing without a driver.
void mshow();
// Hides the driver's cursor. Nothing without a driver.
void mhide();
void mgetraw(i16& buttons, i16& x, i16& y); // driver units
void mget(i16& buttons, i16& x, i16& y);    // x in screen pixels (driver x / 2)
void mwait();                               // until all three buttons are up (polls, no time-out)
void msetraw(const i16& x, const i16& y);   // driver units
void mset(const i16& x, const i16& y);      // screen pixels
// For button number 0 left, 1 right, 2 middle: button := the present button
// state (the number is overwritten), count := presses (releases) since the
// last query, x, y := driver-unit position at the last press (release).
void mpress(i16& button, i16& count, i16& x, i16& y);
void mrelease(i16& button, i16& count, i16& x, i16& y);
void mlimits(const i16& x1, const i16& y1, const i16& x2, const i16& y2); // driver units
// Graphics cursor: 16 words of screen mask, then 16 words of cursor mask.
void mcursor(const i16& hotx, const i16& hoty, std::span<const std::uint8_t, 64> shape);
void mmotion(i16& a, i16& b); // motion since the last call, x then y

// ---- Palette ----

// One colour table entry: the entry index AND 255; components 0..63
// (setrgb keeps their low 6 bits). getrgb reads, setrgb writes at once.
void getrgb(const i16& index, i16& red, i16& green, i16& blue);
void setrgb(const i16& index, const i16& red, const i16& green, const i16& blue);
void getpal(std::string& pal);       // only a 768-byte string is filled
void setpal(const std::string& pal); // waits for the retrace; only 768 bytes are written
void greypal();                      // every entry to the adapter's weighted grey
// The band lo..hi = foreground..background colour (the smaller first).
// palstep rotates it by one entry (each colour one entry up, hi's to lo);
// when both colours are equal the band is lo..lo+1 (255 gives 0..255).
void palstep();
// Waits for the buttons to be up, then rotates the band once per refresh
// until a key is taken or a button is down, then restores the table.
void palcycle();

} // namespace luminar
