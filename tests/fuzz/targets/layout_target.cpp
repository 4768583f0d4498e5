// Fuzz target: the studio's layout file reader on any bytes; what it
// accepts is drawn.
#include "targets.h"

#include "studio/layoutfile.h"

#include <cstdlib>
#include <string_view>

namespace fuzz {

int layout_reader(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const studio::LayoutParse p = studio::parse_layout(text);
    if (!p.ok) {
        // A refusal names a line of the file (or the line after its end).
        if (p.line < 1 || p.error.empty()) std::abort();
        return 0;
    }
    fresh_session();
    studio::run_layout(p.program);
    return 0;
}

} // namespace fuzz
