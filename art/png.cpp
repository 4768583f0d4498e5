// PNG writing: the screen grabbed in the colour table's colours, scaled by
// whole factors, written with stored deflate blocks.
#include "art/png.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/display.h"
#include "platform/files.h"

namespace art {

namespace {

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

void chunk(std::string& out, std::string_view type, std::string_view data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body += data;
    out += body;
    put32(out, crc32(body));
}

// The zlib stream of raw, in stored blocks of at most 65535 bytes.
std::string zlib_stored(std::string_view raw) {
    std::string z = "\x78\x01";
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw.substr(pos, n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

std::uint8_t widen(std::uint8_t six) { return static_cast<std::uint8_t>((six & 63) * 255 / 63); }

} // namespace

Picture grab_screen(int x, int y, int w, int h, int transparent) {
    if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > platform::kScreenWidth ||
        y + h > platform::kScreenHeight)
        throw std::invalid_argument("grab_screen: rectangle off the screen");
    std::array<std::uint8_t, platform::kPaletteBytes> pal{};
    platform::dac_read(0, pal);
    Picture p(w, h);
    const std::uint8_t* scr = platform::screen();
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int colour = scr[(y + r) * platform::kScreenWidth + x + c];
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(r) * w + c) * 4];
            for (int k = 0; k < 3; ++k) px[k] = widen(pal[colour * 3 + k]);
            px[3] = colour == transparent ? 0 : 255;
        }
    return p;
}

Picture scaled(const Picture& p, int n) {
    Picture out(p.width * n, p.height * n);
    for (int r = 0; r < out.height; ++r)
        for (int c = 0; c < out.width; ++c)
            for (int k = 0; k < 4; ++k)
                out.rgba[(static_cast<std::size_t>(r) * out.width + c) * 4 + k] =
                    p.rgba[(static_cast<std::size_t>(r / n) * p.width + c / n) * 4 + k];
    return out;
}

void write_png(const std::string& name, const Picture& p) {
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(p.width));
    put32(ihdr, static_cast<std::uint32_t>(p.height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    std::string raw;
    raw.reserve(static_cast<std::size_t>(p.height) * (p.width * 4 + 1));
    for (int r = 0; r < p.height; ++r) {
        raw.push_back(0); // filter type none
        raw.append(reinterpret_cast<const char*>(&p.rgba[static_cast<std::size_t>(r) * p.width * 4]),
                   static_cast<std::size_t>(p.width) * 4);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", zlib_stored(raw));
    chunk(png, "IEND", "");
    platform::OutputFile out(name);
    out.write(png);
    out.commit();
}

} // namespace art
