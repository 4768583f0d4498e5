// direntry: one directory entry as getdir reads it, with the DOS time and
// date unpacked and the name laid out in the fixed 8.3 form.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace luminar {

// One directory entry: its 8.3 name, time, date, attributes and size.
struct direntry {
    // Files with an extension: name padded to 8, a dot, extension padded to
    // 3; directories and names without a dot: the name padded to 12.
    std::array<char, 12> name{};
    std::int16_t year = 0;   // full year
    std::int16_t month = 0;  // 1..12
    std::int16_t day = 0;    // 1..31
    std::int16_t hour = 0;   // 0..23
    std::int16_t minute = 0; // 0..59
    std::int16_t second = 0; // seconds / 2, as DOS stores them (0..29)
    std::int16_t attr = 0;   // DOS attribute byte (16 directory, 2 hidden, 1 read-only, ...)
    std::int32_t size = 0;   // bytes

    // The 12 name characters, padding included.
    std::string_view text() const { return {name.data(), name.size()}; }
};

} // namespace luminar
