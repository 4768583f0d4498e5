// Palette services: one colour-table entry at a time (getrgb, setrgb), the
// whole table as a 768-byte palette string (getpal, setpal), and greypal.
#include <span>

#include "devices/devices.h"
#include "platform/display.h"

namespace luminar {
namespace {

int entry(i16 index) {
    return index & 255;
}
std::uint8_t component(i16 v) {
    return static_cast<std::uint8_t>(v & 63);
}

std::span<std::uint8_t> bytes(std::string& s) {
    return {reinterpret_cast<std::uint8_t*>(s.data()), s.size()};
}
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace

void getrgb(const i16& index, i16& red, i16& green, i16& blue) {
    std::uint8_t r = 0, g = 0, b = 0;
    platform::dac_get(entry(index), r, g, b);
    red = static_cast<i16>(r & 63);
    green = static_cast<i16>(g & 63);
    blue = static_cast<i16>(b & 63);
}

void setrgb(const i16& index, const i16& red, const i16& green, const i16& blue) {
    platform::dac_set(entry(index), component(red), component(green), component(blue));
}

void getpal(std::string& pal) {
    if (pal.size() != platform::kPaletteBytes) return;
    platform::dac_read(0, bytes(pal));
}

void setpal(const std::string& pal) {
    // The wait comes first and whatever the length, so that a caller may
    // pace itself with setpal; the table changes at the start of a frame.
    platform::wait_retrace();
    if (pal.size() != platform::kPaletteBytes) return;
    platform::dac_write(0, bytes(pal));
}

void greypal() {
    platform::dac_grey(0, 256);
}

} // namespace luminar
