// The library's version string, from the version header the build generates.
#include "core/version.h"

#include "luminar/luminar_version.h"

namespace luminar {
const char* version() { return LUMINAR_VERSION_STRING; }
} // namespace luminar
