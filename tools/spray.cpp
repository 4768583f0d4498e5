// spray: the airbrush tool.
#include "tools/spray.h"

#include "core/core.h"
#include "devices/devices.h"
#include "platform/clock.h"
#include "platform/mouse_driver.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace luminar {

namespace {

constexpr int kTries = 4; // dots tried in one pass

// 15 times a uniform random number, rounded to the nearest integer (0..15).
int randomcell() {
    return static_cast<int>(std::nearbyint(15.0f * platform::rnd()));
}

} // namespace

std::vector<i16> sprayramp(i16 fgd, i16 bkg) {
    int lo = std::min(fgd, bkg), hi = std::max(fgd, bkg);
    if (lo == hi) {
        if (hi == 255)
            lo = 254;
        else
            ++hi;
    }
    const int n = hi - lo + 1;
    std::vector<i16> ramp(static_cast<std::size_t>(n) + 1);
    for (int j = 0; j <= n; ++j)
        ramp[j] = static_cast<i16>(lo + j);
    return ramp;
}

void spray(const i16& mode) {
    const i16 saved = getmode();
    setmode(0);
    const i16 fgd = getfgd(), bkg = getbkg();
    const std::vector<i16> ramp = sprayramp(fgd, bkg);
    const int n = static_cast<int>(ramp.size()) - 1;

    if (platform::mouse_driver_present()) {
        i16 buttons = 0, x = 0, y = 0;
        for (;;) {
            mshow();
            do {
                mget(buttons, x, y);
            } while (buttons == 0);
            mhide();
            int j = 0;
            const bool single = mode == 1;
            while (buttons == 1) {
                for (int k = 0; k < kTries; ++k) {
                    const int a = randomcell();
                    const int r = randomcell();
                    if (!spray_cell(a, r)) continue;
                    const auto px = static_cast<i16>(x - a + 8), py = static_cast<i16>(y - r + 8);
                    if (single) {
                        gpset(px, py, fgd);
                    } else {
                        gpset(px, py, ramp[j]);
                        if (++j > n) j = 0;
                    }
                }
                mget(buttons, x, y);
            }
            if (buttons == 3) break;
        }
    }
    setmode(saved);
}

} // namespace luminar
