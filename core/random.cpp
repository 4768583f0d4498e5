// The 16-bit pseudo-random generator: rndseed seeds it from the clock,
// rndint steps it.
#include "core/drawinfo.h"
#include "platform/clock.h"

namespace luminar {
using detail::drawinfo;

void rndseed() {
    drawinfo.seed = static_cast<u16>(platform::ticks());
}

u16 rndint(u16 n) {
    const u16 seed = static_cast<u16>((drawinfo.seed + 0x968Fu) * 0xE609u);
    drawinfo.seed = seed;
    return n == 0 ? seed : static_cast<u16>(seed % n);
}

} // namespace luminar
