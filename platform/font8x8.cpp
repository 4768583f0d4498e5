// The built-in 8 x 8 character set (placeholder: blank glyphs until the
// project's own font is drawn).
#include <cstdint>

namespace platform {
extern const std::uint8_t kFont8x8[256 * 8] = {};
} // namespace platform
