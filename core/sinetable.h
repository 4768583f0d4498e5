// The fixed-point sine table of mulsin and mulcos (internal to core/):
// T[d] = 65535 * sin(d degrees) for d = 0..180, rounded to nearest with
// halves up, except T[144] = 38520 and T[150] = 32767.
#pragma once

#include "core/core.h"

#include <array>

namespace luminar::detail {
extern const std::array<u16, 181> kSineTable;
} // namespace luminar::detail
