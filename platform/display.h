// Display: the 320 x 200 x 256 screen memory, screen modes, retrace and the
// colour table.
//
// The screen is 64,000 bytes of colour indices, 320 bytes a row, that the
// library reads and writes directly. The colour table has 256 entries of
// 6-bit red, green and blue. The display refreshes 70 times a second, like
// the mode it imitates.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

inline constexpr int kScreenWidth = 320;  // pixels across
inline constexpr int kScreenHeight = 200; // pixels down
inline constexpr int kScreenBytes = kScreenWidth * kScreenHeight; // one byte a pixel
inline constexpr int kPaletteBytes = 768; // 256 entries of red, green, blue
inline constexpr double kRefreshHz = 70.0; // retraces a second

// The screen memory: kScreenBytes bytes, pixel (x, y) at x + 320 * y.
std::uint8_t* screen();

// Switches to the 320 x 200 x 256 mode; false when the platform refuses it.
// The screen is cleared to colour 0 and the colour table set to the
// standard 256-colour start palette (16 colours, 16 greys, 216 hues, 8
// blacks); the console starts again at row 1, column 1, colour 15.
bool set_graphics_mode();

// Returns to the text mode at the very end of a program (the window then
// shows black; the screen memory keeps its bytes).
void set_text_mode();

// Waits for the start of the next vertical retrace (the next 1/70 s
// boundary of the display's clock); pumps window events and presents.
void wait_retrace();

// Colour table. Components are 0..63; larger values keep their low 6 bits.
void dac_set(int index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void dac_get(int index, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
// Writes entries first.. from rgb (3 bytes an entry), at most 256 - first.
void dac_write(int first, std::span<const std::uint8_t> rgb);
// Reads entries first.. into rgb (3 bytes an entry), at most 256 - first.
void dac_read(int first, std::span<std::uint8_t> rgb);
// Turns entries first..first+count-1 to grey with the adapter's weighted
// sum (30% red, 59% green, 11% blue), rounded.
void dac_grey(int first, int count);

// The platform's built-in 8 x 8 character set: 256 glyphs of 8 bytes, one
// byte a row, top row first, bit 7 the leftmost pixel; the shapes of the
// PC character set.
const std::uint8_t* bios_font();

} // namespace platform
