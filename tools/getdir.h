// getdir: reads the entries of a directory that match a path pattern and an
// attribute mask into an array of direntry records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/direntry.h"

namespace luminar {

// Appends a zero byte to path unless it ends with one, counts the matching
// entries, sizes entries to count + 1 zero records (the first named with 12
// spaces) and fills records 0..count - 1 in the order the search gives them;
// record count stays a spare, all zero. A search that finds nothing gives
// count 0. Entries that appear between the counting and the reading pass
// are left out (the array keeps the size of the first count), and entries
// that vanish shorten count, so the array is never overrun. At most 32,767
// entries are read, the largest count that count can hold.
void getdir(std::string& path, std::int16_t& attr, std::vector<direntry>& entries,
            std::int16_t& count);

} // namespace luminar
