// The sprite sheet check: the tests the PCX reader makes before it draws
// anything (size, header, palette trailer, geometry).
#include "game/sheet_check.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "imagefile/pcx_format.h"

namespace kestrevance {

namespace {

// Reads a little-endian 16-bit header field as a signed value, so the bytes 0xFF 0xFF give -1
// rather than 65535.
int field16(const std::string& h, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(
        static_cast<std::uint8_t>(h[at]) | static_cast<std::uint8_t>(h[at + 1]) << 8));
}

// Compares the header byte as unsigned, so a byte of 0xFF matches 255, not -1.
bool byte_is(const std::string& h, std::size_t at, int v) {
    return static_cast<std::uint8_t>(h[at]) == v;
}

} // namespace

// The checks run in order and the first failure's text is returned; an empty string means the
// sheet passed them all.
std::string sheet_problem(const std::string& path) {
    namespace pcx = luminar::pcx;
    // With ec the filesystem calls report errors by returning false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "was not found";
    if (!std::filesystem::is_regular_file(path, ec)) return "is not a file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    in.seekg(0, std::ios::end);
    const auto n = static_cast<std::int64_t>(in.tellg());
    const std::string refused = "is not a 256-colour PCX file (refused)";
    // A file no longer than header plus trailer holds no image data.
    if (n <= static_cast<std::int64_t>(pcx::kHeaderBytes + pcx::kTrailerBytes)) return refused;
    std::string header(pcx::kHeaderBytes, '\0');
    in.seekg(0);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    char marker = 0;
    in.seekg(n - static_cast<std::int64_t>(pcx::kTrailerBytes));
    in.read(&marker, 1);
    // One stream check covers both the header read and the marker read.
    if (!in) return "cannot be read";
    if (!byte_is(header, pcx::kManufacturer, 10) || !byte_is(header, pcx::kVersion, 5) ||
        !byte_is(header, pcx::kEncoding, 1) || !byte_is(header, pcx::kBitsPerPixel, 8) ||
        !byte_is(header, pcx::kPlanes, 1) ||
        static_cast<std::uint8_t>(marker) != pcx::kPaletteMarker)
        return refused;
    // The bounds are inclusive: Xmin 0 and Xmax 319 give a width of 320.
    const int width = field16(header, pcx::kXmax) - field16(header, pcx::kXmin) + 1;
    const int height = field16(header, pcx::kYmax) - field16(header, pcx::kYmin) + 1;
    if (width < 1 || height < 1 || field16(header, pcx::kBytesPerLine) < width) return refused;
    return "";
}

} // namespace kestrevance
