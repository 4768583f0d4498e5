// checkpcx: the header and trailer checks of a 256-colour PCX file, shared
// by the reader and by callers that want to know before a load whether it
// will draw anything.
#include "imagefile/pcx.h"
#include "imagefile/pcx_format.h"
#include "platform/files.h"

namespace luminar {
namespace {

int field16(const std::string& header, std::size_t offset) {
    const auto lo = static_cast<std::uint8_t>(header[offset]);
    const auto hi = static_cast<std::uint8_t>(header[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

} // namespace

PcxCheck checkpcx(platform::InputFile& file) {
    PcxCheck c;
    c.verdict = PcxVerdict::not_pcx;
    const std::int64_t n = file.length();
    constexpr auto kHeader = static_cast<std::int64_t>(pcx::kHeaderBytes);
    constexpr auto kTrailer = static_cast<std::int64_t>(pcx::kTrailerBytes);
    if (n <= kHeader + kTrailer) return c; // no room for header and trailer

    file.seek(0);
    const std::string h = file.read(pcx::kHeaderBytes);
    if (h.size() != pcx::kHeaderBytes) return c;
    file.seek(n - kTrailer);
    const std::string trailer = file.read(pcx::kTrailerBytes);
    if (trailer.size() != pcx::kTrailerBytes ||
        static_cast<std::uint8_t>(trailer[0]) != pcx::kPaletteMarker)
        return c;
    if (static_cast<std::uint8_t>(h[pcx::kManufacturer]) != 10 ||
        static_cast<std::uint8_t>(h[pcx::kVersion]) != 5 ||
        static_cast<std::uint8_t>(h[pcx::kEncoding]) != 1 ||
        static_cast<std::uint8_t>(h[pcx::kBitsPerPixel]) != 8 ||
        static_cast<std::uint8_t>(h[pcx::kPlanes]) != 1)
        return c;

    // Widths and heights are computed in 32 bits, so extreme corner values
    // cannot wrap into a plausible size. A line must hold at least the
    // image's width: a shorter line would leave columns with no data of
    // their own, and a count of 0 would never end a line.
    c.width = field16(h, pcx::kXmax) - field16(h, pcx::kXmin) + 1;
    c.height = field16(h, pcx::kYmax) - field16(h, pcx::kYmin) + 1;
    c.bytes_per_line = field16(h, pcx::kBytesPerLine);
    if (c.width < 1 || c.height < 1 || c.bytes_per_line < c.width) {
        c.verdict = PcxVerdict::bad_geometry;
        return c;
    }
    c.palette.resize(pcx::kPaletteBytes);
    for (std::size_t i = 0; i < pcx::kPaletteBytes; ++i)
        c.palette[i] = static_cast<char>(static_cast<std::uint8_t>(trailer[i + 1]) / 4);
    c.data_bytes = n - kHeader - kTrailer;
    c.verdict = PcxVerdict::ok;
    return c;
}

PcxCheck checkpcx(const std::string& name) {
    std::string why;
    auto file = platform::InputFile::try_open(name, &why);
    if (!file) {
        PcxCheck c;
        c.reason = why;
        return c;
    }
    return checkpcx(*file);
}

} // namespace luminar
