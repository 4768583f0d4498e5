// Mouse driver emulation: the state the resident driver keeps (position in
// driver units, buttons, press and release counters, limits, the cursor's
// show counter and shape). Input arrives from the backend or the script
// through detail::input_mouse.
//
// Without a driver ("mouse none") every function returns at once and
// leaves its outputs alone, except that mouse_reset reports status 0.
// Function 11h reports the motion since its last call in driver units
// (x, then y), rather than in mickeys.
#include "platform/mouse_driver.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/internal.h"

namespace platform {

using namespace detail;

namespace {

MouseState& mouse() {
    return session().mouse;
}

bool valid_button(std::int16_t b) {
    return b >= 0 && b <= 2;
}

constexpr int kLeft = 1, kLeftRight = 3;
// How far the pointer may move (driver units) while a press is held back
// for a chord; further, and the press starts a drag at once.
constexpr int kChordSlackX = 8, kChordSlackY = 4;
const std::string kEscKey = "\x1b";

// Esc as both buttons: takes the waiting keys when the program is only
// watching the mouse; true when an Esc was among them.
bool escape_taken(MouseState& m) {
    const bool watching_mouse = !m.keys_read;
    m.keys_read = false;
    if (!m.escape_as_both || !watching_mouse) return false;
    auto& keys = session().keys;
    const bool esc = std::find(keys.begin(), keys.end(), kEscKey) != keys.end();
    keys.clear();
    return esc;
}

// The buttons as the driver reports them (see mouse_set_chord_window), and
// the position that goes with them.
int reported_buttons(std::int16_t& x, std::int16_t& y) {
    auto& m = mouse();
    x = m.x;
    y = m.y;
    const int raw = m.buttons;
    if (escape_taken(m)) {
        m.chord_pending = 0;
        m.chord_reported = kLeftRight;
        return raw | kLeftRight;
    }
    if (m.chord_window <= 0.0) {
        m.chord_reported = raw & kLeftRight;
        return raw;
    }
    const int lr = raw & kLeftRight, other = raw & ~kLeftRight;
    int out = raw;
    if (m.chord_latched) {
        if (lr != 0)
            out = raw | kLeftRight;
        else
            m.chord_latched = false;
    } else if (m.chord_pending != 0) {
        if (lr == kLeftRight) {
            m.chord_pending = 0;
            m.chord_latched = true;
        } else if ((raw & m.chord_pending) == 0) {
            // Released inside the window: the click is reported once now.
            out = other | m.chord_pending;
            x = m.press_x[0];
            y = m.press_y[0];
            m.chord_pending = 0;
        } else if (now() - m.chord_since < m.chord_window &&
                   std::abs(m.x - m.press_x[0]) <= kChordSlackX &&
                   std::abs(m.y - m.press_y[0]) <= kChordSlackY) {
            out = other;
            x = m.chord_x;
            y = m.chord_y;
        } else {
            // The window has passed, or the pointer moved on (a drag): the
            // press is reported, where it went down, and the motion follows.
            m.chord_pending = 0;
            x = m.press_x[0];
            y = m.press_y[0];
        }
    } else if (lr == kLeftRight) {
        m.chord_latched = true;
    } else if (lr == kLeft && m.chord_reported == 0) {
        // A new press of the left button alone: held back for the window.
        m.chord_pending = kLeft;
        m.chord_since = now();
        out = other;
        x = m.chord_x;
        y = m.chord_y;
    }
    m.chord_reported = out & kLeftRight;
    m.chord_x = x;
    m.chord_y = y;
    return out;
}

} // namespace

bool mouse_driver_present() {
    return mouse().present;
}

void mouse_reset(std::int16_t& status, std::int16_t& buttons) {
    auto& m = mouse();
    status = 0;
    if (!m.present) return;
    status = m.reset_status;
    buttons = m.buttons_count;
    // The reset puts the pointer in the middle, hides the cursor, restores
    // the full range and the default arrow, and clears the counters.
    m.xmin = 0;
    m.xmax = 639;
    m.ymin = 0;
    m.ymax = 199;
    m.x = 320;
    m.y = 100;
    m.show_count = -1;
    m.presses.fill(0);
    m.releases.fill(0);
    m.press_x.fill(0);
    m.press_y.fill(0);
    m.release_x.fill(0);
    m.release_y.fill(0);
    m.motion_x = m.x;
    m.motion_y = m.y;
    m.chord_x = m.x;
    m.chord_y = m.y;
    m.chord_pending = 0;
    m.custom_shape = false;
    m.hot_x = m.hot_y = 0;
    session().backend->mouse_moved();
}

void mouse_show() {
    auto& m = mouse();
    if (m.present && m.show_count < 0) ++m.show_count;
}

void mouse_hide() {
    auto& m = mouse();
    if (m.present && m.show_count > -32768) --m.show_count;
}

void mouse_state(std::int16_t& buttons, std::int16_t& x, std::int16_t& y) {
    if (!mouse().present) return;
    input_poll();
    buttons = static_cast<std::int16_t>(reported_buttons(x, y));
    session().backend->mouse_queried();
}

void mouse_set_position(std::int16_t x, std::int16_t y) {
    auto& m = mouse();
    if (!m.present) return;
    m.x = std::clamp(x, m.xmin, m.xmax);
    m.y = std::clamp(y, m.ymin, m.ymax);
    m.chord_x = m.x;
    m.chord_y = m.y;
    session().backend->mouse_moved();
}

namespace {

// Functions 5 and 6: the present state, then the count and the position of
// the button's last press (or release), and the count starts again.
using Counts = std::array<std::int16_t, 3>;
void button_info(std::int16_t button, std::int16_t& state, std::int16_t& count, std::int16_t& x,
                 std::int16_t& y, Counts MouseState::*counts, Counts MouseState::*xs,
                 Counts MouseState::*ys) {
    if (!mouse().present) return;
    input_poll();
    auto& m = mouse();
    std::int16_t rx = 0, ry = 0;
    state = static_cast<std::int16_t>(reported_buttons(rx, ry));
    if (valid_button(button)) {
        count = (m.*counts)[button];
        x = (m.*xs)[button];
        y = (m.*ys)[button];
        (m.*counts)[button] = 0;
    } else {
        count = 0;
    }
    session().backend->mouse_queried();
}

} // namespace

void mouse_press_info(std::int16_t button, std::int16_t& state, std::int16_t& count,
                      std::int16_t& x, std::int16_t& y) {
    button_info(button, state, count, x, y, &MouseState::presses, &MouseState::press_x,
                &MouseState::press_y);
}

void mouse_release_info(std::int16_t button, std::int16_t& state, std::int16_t& count,
                        std::int16_t& x, std::int16_t& y) {
    button_info(button, state, count, x, y, &MouseState::releases, &MouseState::release_x,
                &MouseState::release_y);
}

void mouse_horizontal_limits(std::int16_t min, std::int16_t max) {
    auto& m = mouse();
    if (!m.present) return;
    if (min > max) std::swap(min, max);
    m.xmin = min;
    m.xmax = max;
    m.x = std::clamp(m.x, m.xmin, m.xmax);
}

void mouse_vertical_limits(std::int16_t min, std::int16_t max) {
    auto& m = mouse();
    if (!m.present) return;
    if (min > max) std::swap(min, max);
    m.ymin = min;
    m.ymax = max;
    m.y = std::clamp(m.y, m.ymin, m.ymax);
}

void mouse_cursor_shape(std::int16_t hot_x, std::int16_t hot_y,
                        std::span<const std::uint8_t, 64> masks) {
    auto& m = mouse();
    if (!m.present) return;
    // The driver takes hot spots of -16..16 from the top-left corner.
    m.hot_x = std::clamp<std::int16_t>(hot_x, -16, 16);
    m.hot_y = std::clamp<std::int16_t>(hot_y, -16, 16);
    for (int r = 0; r < 16; ++r) {
        m.screen_mask[r] = static_cast<std::uint16_t>(masks[2 * r] | masks[2 * r + 1] << 8);
        m.cursor_mask[r] =
            static_cast<std::uint16_t>(masks[32 + 2 * r] | masks[32 + 2 * r + 1] << 8);
    }
    m.custom_shape = true;
}

void mouse_set_chord_window(double seconds) {
    auto& m = mouse();
    m.chord_window = seconds > 0.0 ? seconds : 0.0;
    m.chord_x = m.x;
    m.chord_y = m.y;
    m.chord_pending = 0;
    m.chord_latched = false;
}

void mouse_set_escape_as_both(bool on) {
    mouse().escape_as_both = on;
}

void mouse_motion(std::int16_t& a, std::int16_t& b) {
    if (!mouse().present) return;
    input_poll();
    auto& m = mouse();
    a = static_cast<std::int16_t>(m.x - m.motion_x);
    b = static_cast<std::int16_t>(m.y - m.motion_y);
    m.motion_x = m.x;
    m.motion_y = m.y;
}

} // namespace platform
