// Mouse services: thin calls of the mouse driver, each one made only when a
// driver is present, with the conversion of x between driver units (640
// across) and screen pixels (320 across) in mget and mset.
#include <algorithm>
#include <cstdint>

#include "devices/devices.h"
#include "platform/mouse_driver.h"

namespace luminar {
namespace {

bool mpresent() {
    return platform::mouse_driver_present();
}

// The driver takes a hot spot of -16..16 relative to the cursor's corner.
i16 hotspot(i16 v) {
    return static_cast<i16>(std::clamp<int>(v, -16, 16));
}

bool valid_button(i16 n) {
    return n >= 0 && n <= 2;
}

} // namespace

void mreset(i16& status, i16& buttons) {
    status = 0;
    if (!mpresent()) return;
    i16 s = 0, b = 0;
    platform::mouse_reset(s, b);
    status = s;
    buttons = b;
}

void mshow() {
    if (mpresent()) platform::mouse_show();
}

void mhide() {
    if (mpresent()) platform::mouse_hide();
}

void mgetraw(i16& buttons, i16& x, i16& y) {
    if (!mpresent()) return;
    i16 b = 0, dx = 0, dy = 0;
    platform::mouse_state(b, dx, dy);
    buttons = b;
    x = dx;
    y = dy;
}

void mget(i16& buttons, i16& x, i16& y) {
    if (!mpresent()) return;
    i16 b = 0, dx = 0, dy = 0;
    platform::mouse_state(b, dx, dy);
    buttons = b;
    x = static_cast<i16>(dx >> 1);
    y = dy;
}

void mwait() {
    if (!mpresent()) return;
    i16 b = 0, x = 0, y = 0;
    do {
        platform::mouse_state(b, x, y);
    } while ((b & 7) != 0);
}

void msetraw(const i16& x, const i16& y) {
    if (mpresent()) platform::mouse_set_position(x, y);
}

void mset(const i16& x, const i16& y) {
    if (!mpresent()) return;
    // x * 2 as a 16-bit shift, wrapping like the register it was.
    const auto dx = static_cast<i16>(static_cast<std::uint16_t>(x) << 1);
    platform::mouse_set_position(dx, y);
}

namespace {

using ButtonQuery = void (*)(std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&,
                             std::int16_t&);

void button_query(ButtonQuery query, i16& button, i16& count, i16& x, i16& y) {
    if (!mpresent()) return;
    i16 state = 0, n = 0, px = 0, py = 0;
    if (valid_button(button)) {
        query(button, state, n, px, py);
    } else {
        platform::mouse_state(state, px, py);
    }
    button = state;
    count = n;
    x = px;
    y = py;
}

} // namespace

void mpress(i16& button, i16& count, i16& x, i16& y) {
    button_query(&platform::mouse_press_info, button, count, x, y);
}

void mrelease(i16& button, i16& count, i16& x, i16& y) {
    button_query(&platform::mouse_release_info, button, count, x, y);
}

void mlimits(const i16& x1, const i16& y1, const i16& x2, const i16& y2) {
    if (!mpresent()) return;
    platform::mouse_horizontal_limits(x1, x2);
    platform::mouse_vertical_limits(y1, y2);
}

void mcursor(const i16& hotx, const i16& hoty, std::span<const std::uint8_t, 64> shape) {
    if (!mpresent()) return;
    platform::mouse_cursor_shape(hotspot(hotx), hotspot(hoty), shape);
}

void mmotion(i16& a, i16& b) {
    if (!mpresent()) return;
    i16 mx = 0, my = 0;
    platform::mouse_motion(mx, my);
    a = mx;
    b = my;
}

} // namespace luminar
