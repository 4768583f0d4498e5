// PNG writing: the screen grabbed in the colour table's colours, scaled by
// whole factors, compressed with zlib.
#include "art/png.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include <zlib.h>

#include "platform/display.h"
#include "platform/files.h"

namespace art {

namespace {

// Table-driven CRC-32 with the reflected polynomial that PNG uses. Because the value is inverted
// on the way in and out, passing an earlier result as crc continues over more bytes, and the
// default 0 starts afresh.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Each table entry is the remainder of byte n after eight shift-and-xor steps, taken
            // least significant bit first.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Big-endian, as PNG requires: 13 becomes the bytes 00 00 00 0D.
void put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

// The length counts the data only, and the CRC covers type and data but not the length. For IEND
// the length is 0 and the CRC is that of the four type letters alone.
void chunk(std::string& out, std::string_view type, std::string_view data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body += data;
    out += body;
    put32(out, crc32(body));
}

// The zlib stream of raw, compressed as tightly as zlib can.
std::string zlib_compressed(std::string_view raw) {
    // compressBound gives the worst-case output size, so compress2 cannot run out of room. size
    // then receives the actual length, which the resize trims to.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string z(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(z.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("write_png: compression failed");
    z.resize(size);
    return z;
}

// Maps 6-bit components onto 0..255 with truncation: 0 gives 0, 63 gives 255, 32 gives 8160 / 63 =
// 129.
std::uint8_t widen(std::uint8_t six) { return static_cast<std::uint8_t>((six & 63) * 255 / 63); }

} // namespace

// Reads the whole colour table once, then looks up each screen byte in it. The default transparent
// of -1 never equals a byte value, so every alpha stays 255.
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
            // The screen is row-major with stride kScreenWidth, so pixel (x + c, y + r) is found
            // at that offset.
            const int colour = scr[(y + r) * platform::kScreenWidth + x + c];
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(r) * w + c) * 4];
            for (int k = 0; k < 3; ++k) px[k] = widen(pal[colour * 3 + k]);
            px[3] = colour == transparent ? 0 : 255;
        }
    return p;
}

// Nearest-neighbour enlargement by integer division: with n = 2, output column 5 reads source
// column 2.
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
    // Each row holds one filter byte plus four bytes a pixel, so a 48-pixel row takes 193 bytes.
    raw.reserve(static_cast<std::size_t>(p.height) * (p.width * 4 + 1));
    for (int r = 0; r < p.height; ++r) {
        raw.push_back(0); // filter type none
        raw.append(reinterpret_cast<const char*>(&p.rgba[static_cast<std::size_t>(r) * p.width * 4]),
                   static_cast<std::size_t>(p.width) * 4);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", zlib_compressed(raw));
    chunk(png, "IEND", "");
    platform::OutputFile out(name);
    out.write(png);
    out.commit();
}

// Accepts only write_png's layout. IDAT chunks are joined in order, and other chunk types are
// stepped over.
std::optional<Picture> read_png(const std::string& name) {
    auto file = platform::InputFile::try_open(name);
    if (!file || file->length() > (64 << 20)) return std::nullopt;
    const std::string png = file->read(static_cast<std::size_t>(file->length()));
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    auto get32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(png[at + k]);
        return v;
    };
    std::uint32_t width = 0, height = 0;
    std::string idat;
    // A chunk needs 12 bytes besides its data (length, type, CRC). Fewer trailing bytes end the
    // walk.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t len = get32(at);
        // The test is written as a subtraction so that at + 12 + len cannot wrap. The loop
        // condition keeps the subtraction from going below zero.
        if (len > png.size() - at - 12) return std::nullopt;
        const std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            // IHDR data starts at at + 8: width, then height, then the five bytes that must match
            // write_png's.
            if (len != 13 || png.compare(at + 16, 5, std::string("\x08\x06\x00\x00\x00", 5)) != 0)
                return std::nullopt;
            width = get32(at + 8);
            height = get32(at + 12);
        } else if (type == "IDAT") {
            idat += png.substr(at + 8, len);
        }
        at += 12 + len;
    }
    // A missing IHDR leaves width 0. The 4096 cap bounds the buffer at 16385 × 4096 bytes.
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(width) * 4 + 1;
    std::string raw(row * height, '\0');
    uLongf size = static_cast<uLongf>(raw.size());
    // The stream must inflate to exactly row × height bytes. An empty or short stream is refused.
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                   reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())) != Z_OK ||
        size != raw.size())
        return std::nullopt;
    Picture p(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t r = 0; r < height; ++r) {
        // Only filter type 0 is undone: it means the row is stored as is.
        if (raw[r * row] != 0) return std::nullopt;
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(r * row + 1), width * 4,
                    p.rgba.begin() + static_cast<std::ptrdiff_t>(r) * width * 4);
    }
    return p;
}

} // namespace art
