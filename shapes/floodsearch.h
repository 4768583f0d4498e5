// The search step shared by floodstep, paintstep and flood's own loop: pops
// a seed, marks and records its run, pushes the seeds of the rows ahead and
// behind. Expects write mode 0 and, for flood, the marker as background.
#pragma once

#include "shapes/shapes.h"

#include <cstdint>
#include <span>

namespace luminar::detail {

// A pixel belongs to the region when (pixel == c) == want; the run is
// marked in colour marker.
void searchstep(std::span<floodseed> stack, i16& sp, i16 stackcap, std::span<span> spans,
                i16& count, i16 spancap, std::uint8_t c, bool want, i16 marker);

} // namespace luminar::detail
