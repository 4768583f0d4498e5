// Test pictures for the PCX rows, drawn by the benchmark itself: a
// game-like landscape (sky with soft dithered bands, clouds, hills with
// textured grass, houses with windows, a sun), which compresses the way
// natural 256-colour pictures do (runs and single pixels mixed), and a
// screen of noise (hardly a run).
#pragma once

#include <array>
#include <cstdint>

namespace benchpics {

struct Picture {
    std::array<std::uint8_t, 64000> pixels{};
    std::array<std::uint8_t, 768> palette{}; // 6-bit components
};

Picture landscape();
Picture noise();

} // namespace benchpics
