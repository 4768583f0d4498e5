// The library's version string.
#include "core/version.h"

namespace luminar {
const char* version() { return "1.0.0"; }
} // namespace luminar
