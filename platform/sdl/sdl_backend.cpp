// SDL backend (window, audio, real time).
#include "platform/errors.h"
#include "platform/internal.h"

namespace platform::detail {

std::unique_ptr<Backend> make_sdl_backend(const Options&) {
    throw PlatformError("the window backend is not available yet; use --headless");
}

} // namespace platform::detail
