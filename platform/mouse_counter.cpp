// The mouse driver's cursor counter.
#include "platform/mouse_counter.h"

#include "platform/internal.h"

namespace platform {

std::int16_t mouse_show_counter() {
    const auto& m = detail::session().mouse;
    return m.present ? static_cast<std::int16_t>(m.show_count) : std::int16_t{0};
}

} // namespace platform
