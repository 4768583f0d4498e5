// dirprt: prints a directory listing on the console in the manner of the
// DOS directory command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/direntry.h"

namespace luminar {

// Keeps the low six bits of attr (written back), prints the volume line,
// the "Directory of" line and an empty line, reads the directory with
// getdir (path, attr, entries and count as getdir leaves them) and prints
// one line per entry (name, "<DIR>" or size, date, 12-hour time) and the two
// summary lines: the count with the free bytes of the current drive, and
// the total size. The total is summed in 64 bits, so a total past the
// 9-digit field prints in the console's overflow form instead of failing.
void dirprt(std::string& path, std::int16_t& attr, std::vector<direntry>& entries,
            std::int16_t& count);

} // namespace luminar
