// Escaping control bytes in text that a message quotes.
#include "platform/printable.h"

#include <cstdint>

namespace platform {

namespace {

// Length of the well-formed UTF-8 sequence at s[i] (2..4), or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[i + k]); };
    const std::uint8_t c = b(0);
    std::size_t n = 0;
    std::uint32_t cp = 0, min = 0;
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 are refused here, since they can only start
    // overlong forms or code points past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checks that the whole sequence fits in s before b(k) reads beyond s[i].
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b(k) & 0x3F);
    }
    // Refuses overlong forms, code points beyond U+10FFFF and the UTF-16 surrogate range; for
    // example E0 80 80 decodes to 0, which is below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    // A C1 control gives 0, so printable escapes its bytes one by one, as it does any other
    // refused sequence.
    if (cp >= 0x80 && cp <= 0x9F) return 0; // C1 controls
    return n;
}

} // namespace

std::string printable(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A byte of 0x80 or more that does not start a well-formed sequence falls through to the
        // \xHH branch, so only that one byte is escaped and the scan goes on at the next byte.
        if (c >= 0x80) {
            if (const std::size_t n = utf8_length(text, i)) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        }
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            // Two upper-case hex digits, high nibble first: ESC (0x1B) becomes \x1B.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        ++i;
    }
    return out;
}

} // namespace platform
