// Fuzz target: the input-script parser on any bytes.
#include "targets.h"

#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/script.h"

#include <cstdlib>
#include <string_view>

namespace fuzz {

int script_parser(const std::uint8_t* data, std::size_t size) {
    using platform::detail::Script;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Script s(text, "<fuzz>");
        // Every event comes out once, in time order, and every key has a name.
        double last = 0;
        while (const auto* ev = s.next_due(1e300)) {
            if (ev->ticks < last) std::abort();
            last = ev->ticks;
            if (ev->kind == platform::detail::ScriptEvent::Kind::Key)
                (void)platform::detail::key_name(ev->text);
        }
        if (s.pending()) std::abort();
    } catch (const platform::PlatformError&) {
        // A refused script is a result, not a fault.
    }
    return 0;
}

} // namespace fuzz
