// getclick: the click detector.
#include "tools/getclick.h"

#include "devices/devices.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/mouse_driver.h"

namespace luminar {

namespace {

constexpr float kDay = 86400.0f; // the clock's value wraps to 0 at midnight

// Whether the clock reading now still lies in the window that closes at
// end (start + window, summed in single precision like the clock itself).
// A reading below start means the clock passed midnight: it counts one day
// on.
bool inwindow(float start, float end, float now) {
    if (now < start) now += kDay;
    return now <= end;
}

i16 presses(i16 button) {
    i16 count = 0, px = 0, py = 0;
    mpress(button, count, px, py);
    return count;
}

} // namespace

i16 clickcount(int l, int r) {
    if (l == 0 && r == 0) return 0;
    if (l == 0 && r == 1) return click_right;
    if (l == 0 && r >= 2) return click_right | click_double;
    if (l == 1 && r == 0) return click_left;
    if (l >= 2 && r == 0) return click_left | click_double;
    if (l == 1 && r == 1) return click_both;
    if (l == 2 && r == 2) return click_both | click_double;
    return 0;
}

void getclick(i16& code, i16& x, i16& y) {
    code = 0;
    if (!platform::mouse_driver_present()) return;
    mshow();
    for (;;) {
        code = 0;
        presses(0);
        presses(1);
        i16 s0 = 0;
        do {
            mgetraw(s0, x, y);
        } while (s0 == 0);
        bool held = true;
        i16 s1 = s0, mx = 0, my = 0;
        const float t0 = platform::timer();
        const float end = t0 + click_window;
        while (inwindow(t0, end, platform::timer())) {
            mgetraw(s1, mx, my);
            if (s1 != s0) held = false;
        }
        if (held) {
            code = (s1 >= 1 && s1 <= 3) ? s1 : 0;
            code |= click_held;
        } else if (s1 == 0) {
            code = clickcount(presses(0), presses(1));
        } else if (s1 >= 1 && s1 <= 3) {
            code = static_cast<i16>(clickcount(presses(0), presses(1)) | click_held);
            if ((code & 3) != s1) code = 0;
        } else {
            platform::beep();
        }
        if (code != 0) break;
        mwait();
    }
    mhide();
    x = static_cast<i16>(x / 2);
}

} // namespace luminar
