// spray: the airbrush tool.
#include "tools/spray.h"

#include "core/core.h"
#include "devices/devices.h"
#include "platform/clock.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace luminar {

namespace {

constexpr int kTries = 4;           // dots tried in one pass
// Also caps first_passes, through the clamp in spray.
constexpr double kMaxBurst = 100.0; // steady rate: most passes run after one poll

// 15 times a uniform random number, rounded to the nearest integer (0..15).
int randomcell() {
    // nearbyint under the default rounding mode sends halves to even, so 7.5 gives 8 and 6.5 gives
    // 6.
    return static_cast<int>(std::nearbyint(15.0f * platform::rnd()));
}

} // namespace

std::vector<i16> sprayramp(i16 fgd, i16 bkg) {
    // For example, fgd 7 and bkg 3 give lo 3, hi 7 and a ramp of 3 to 8, six colours. Two colours
    // of 255 give 254, 255, 256.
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
    spray(mode, 0.0);
}

void spray(const i16& mode, double passes_per_second, int first_passes) {
    // first_passes is held to 1 to 100.
    const double first = std::clamp(first_passes, 1, static_cast<int>(kMaxBurst));
    const bool steady = passes_per_second > 0.0;
    const i16 saved = getmode();
    setmode(0);
    const i16 fgd = getfgd(), bkg = getbkg();
    const std::vector<i16> ramp = sprayramp(fgd, bkg);
    // n is the ramp's last index, which is where j wraps back to 0.
    const int n = static_cast<int>(ramp.size()) - 1;

    if (platform::mouse_driver_present()) {
        i16 buttons = 0, x = 0, y = 0;
        for (;;) {
            mshow();
            do {
                mget(buttons, x, y);
            } while (buttons == 0);
            mhide();
            // The ramp walk restarts at each press.
            int j = 0;
            const bool single = mode == 1;
            const double start = steady ? platform::elapsed_seconds() : 0.0;
            double done = 0; // passes due so far since the press (steady rate)
            while (buttons == 1) {
                int passes = 1;
                if (steady) {
                    // Passes missed while the program was held up are
                    // dropped beyond a burst of kMaxBurst.
                    const double due =
                        std::floor((platform::elapsed_seconds() - start) * passes_per_second) + first;
                    passes = static_cast<int>(std::clamp(due - done, 0.0, kMaxBurst));
                    done = std::max(done, due);
                }
                for (int k = 0; k < kTries * passes; ++k) {
                    const int a = randomcell();
                    const int r = randomcell();
                    // A cell outside the disc still uses up a try.
                    if (!spray_cell(a, r)) continue;
                    // The disc centre is shifted: a = 0 lands at x + 8, a = 14 at x - 6.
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
            // The right button alone leaves the left-button loop and returns to waiting for a
            // press.
            if (buttons == 3) break;
        }
    }
    // The caller's mode is put back on every path, including a missing driver.
    setmode(saved);
}

} // namespace luminar
