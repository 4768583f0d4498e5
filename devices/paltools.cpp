// Palette tools: rotate the band of colours between the foreground and
// background colour indices, one step (palstep) or once per refresh until
// a key or a mouse button (palcycle).
#include <algorithm>
#include <string>
#include <utility>

#include "core/core.h"
#include "devices/devices.h"
#include "platform/display.h"
#include "platform/keyboard.h"

namespace luminar {
namespace {

struct Band {
    int lo;
    int hi;
};

// lo..hi from the foreground and background colours, the smaller first.
// palstep widens a one-entry band to two entries (wrapping 255 to 0, which
// then makes the band the whole table).
Band find_band(bool widen_single) {
    int lo = getfgd() & 255;
    int hi = getbkg() & 255;
    if (widen_single) {
        if (hi == lo) hi = lo + 1;
        if (hi > 255) hi = 0;
    }
    if (hi < lo) std::swap(lo, hi);
    return {lo, hi};
}

// Rotates the band's bytes in a palette string by one entry: each colour
// moves one entry up and the colour of entry hi moves to entry lo.
void rotate_band(std::string& pal, Band band) {
    auto first = pal.begin() + 3 * band.lo;
    auto last = pal.begin() + 3 * (band.hi + 1);
    std::rotate(first, last - 3, last);
}

} // namespace

void palstep() {
    const Band band = find_band(true);
    std::string pal(platform::kPaletteBytes, '\0');
    getpal(pal);
    rotate_band(pal, band);
    setpal(pal);
}

void palcycle() {
    mwait();
    const Band band = find_band(false);
    std::string saved(platform::kPaletteBytes, '\0');
    getpal(saved);
    std::string work = saved;
    try {
        i16 buttons = 0, x = 0, y = 0;
        bool key = false;
        do {
            rotate_band(work, band);
            setpal(work);
            mget(buttons, x, y);
            key = !platform::inkey().empty();
        } while (!key && buttons == 0);
    } catch (...) {
        // The session is ending under us: put the colours back at once.
        platform::dac_write(
            0, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(saved.data()),
                                             saved.size()));
        throw;
    }
    setpal(saved);
}

} // namespace luminar
