// The in-memory trace's account: what its lines really take from the heap.
#include <algorithm>

#include "platform/internal.h"

namespace platform::detail {

namespace {

// Heap bytes behind a string of this capacity: none while it fits in the
// string itself, else the allocator's block (its size word added, rounded
// up to 16 bytes, 32 at least, as glibc's malloc hands them out).
std::size_t text_block(std::size_t capacity) {
    static const std::size_t in_place = std::string().capacity();
    if (capacity <= in_place) return 0;
    const std::size_t want = capacity + 1 + sizeof(std::size_t);
    return std::max<std::size_t>(32, (want + 15) / 16 * 16);
}

} // namespace

bool trace_memory_admits(std::vector<std::string>& lines, std::size_t& text_bytes,
                         const std::string& line) {
    const std::size_t text = text_block(line.capacity());
    const auto total = [&](std::size_t slots) {
        return text_bytes + text + slots * sizeof(std::string);
    };
    if (lines.size() == lines.capacity()) {
        // Grows the table of lines itself, by doubling, as far as the limit allows.
        std::size_t slots = std::max<std::size_t>(1024, lines.capacity() * 2);
        if (total(slots) > kTraceMemoryLimit) {
            const std::size_t left =
                kTraceMemoryLimit > text_bytes + text
                    ? (kTraceMemoryLimit - text_bytes - text) / sizeof(std::string)
                    : 0;
            if (left <= lines.size()) return false;
            slots = left;
        }
        lines.reserve(slots);
    }
    if (total(lines.capacity()) > kTraceMemoryLimit) return false;
    text_bytes += text;
    return true;
}

} // namespace platform::detail
