// Screenshots: the screen and its colour table as a 256-colour PCX file.
#include <cstdio>
#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/internal.h"

namespace platform::detail {

std::string encode_pcx(const std::uint8_t* pixels, const std::uint8_t* dac) {
    // The 128-byte header starts zeroed, so every field not set below stays 0.
    std::string out(128, '\0');
    // Writes v as two bytes, low byte first.
    auto put16 = [&](std::size_t at, int v) {
        out[at] = static_cast<char>(v & 255);
        out[at + 1] = static_cast<char>((v >> 8) & 255);
    };
    out[0] = 10; // maker
    out[1] = 5;  // version 3.0 with a 256-colour table
    out[2] = 1;  // run-length encoded
    out[3] = 8;  // bits per pixel
    put16(8, kScreenWidth - 1);
    put16(10, kScreenHeight - 1);
    put16(12, 320);
    put16(14, 200);
    out[65] = 1; // planes
    put16(66, kScreenWidth);
    put16(68, 1); // colour palette
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::uint8_t* row = pixels + y * kScreenWidth;
        int x = 0;
        while (x < kScreenWidth) {
            std::uint8_t v = row[x];
            int n = 1;
            // A run stops at the row's end and at 63 pixels, the most that the six count bits of a
            // marker byte 0xC0 | n can hold.
            while (x + n < kScreenWidth && n < 63 && row[x + n] == v)
                ++n;
            // A lone pixel is written bare unless its value is 0xC0 or more, which a reader would
            // take for a run marker; such a pixel gets a count of 1 in front of it.
            if (n > 1 || v >= 0xC0) out += static_cast<char>(0xC0 | n);
            out += static_cast<char>(v);
            x += n;
        }
    }
    // The colour table follows the image, after a marker byte of 12.
    out += static_cast<char>(12);
    for (int i = 0; i < kPaletteBytes; ++i) {
        std::uint8_t c = dac[i] & 63;
        // Each 6-bit DAC value is widened to 8 bits by repeating its top bits: 63 gives 252 | 3 =
        // 255, and 0 stays 0.
        out += static_cast<char>((c << 2) | (c >> 4));
    }
    return out;
}

void write_screenshot(const std::string& file) {
    std::string data = encode_pcx(screen_memory().data(), dac_memory().data());
    OutputFile f(file);
    f.write(data);
    f.commit();
}

std::string write_numbered_screenshot() {
    // Takes the first name from shot0000.pcx to shot9999.pcx that does not exist yet. An empty
    // result means either that all names are taken or that the write failed, and a failed write is
    // printed to stderr.
    for (int i = 0; i < 10000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "shot%04d.pcx", i);
        if (file_exists(name)) continue;
        try {
            write_screenshot(name);
            return name;
        } catch (const PlatformError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return {};
        }
    }
    return {};
}

} // namespace platform::detail
