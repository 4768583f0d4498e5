// The library's version.
#pragma once

namespace luminar {
// "major.minor.patch" of this LUMINAR build.
const char* version();
} // namespace luminar
