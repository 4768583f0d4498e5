// The layout of a 256-colour PCX file, shared by the reader and the writer:
// a 128-byte header, the run-length encoded lines, and a palette trailer of
// the marker byte 12 followed by 256 x (red, green, blue), 8 bits each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace luminar::pcx {

inline constexpr std::size_t kHeaderBytes = 128;
inline constexpr std::size_t kPaletteBytes = 768;
inline constexpr std::size_t kTrailerBytes = 1 + kPaletteBytes;
inline constexpr std::uint8_t kPaletteMarker = 12;

// Header field offsets; 16-bit fields are little-endian and signed.
inline constexpr std::size_t kManufacturer = 0; // 10
inline constexpr std::size_t kVersion = 1;      // 5
inline constexpr std::size_t kEncoding = 2;     // 1: run-length
inline constexpr std::size_t kBitsPerPixel = 3; // 8
inline constexpr std::size_t kXmin = 4;
inline constexpr std::size_t kYmin = 6;
inline constexpr std::size_t kXmax = 8;
inline constexpr std::size_t kYmax = 10;
inline constexpr std::size_t kHres = 12;
inline constexpr std::size_t kVres = 14;
inline constexpr std::size_t kPlanes = 65; // 1
inline constexpr std::size_t kBytesPerLine = 66;

// A byte whose top two bits are set starts a run: its low six bits count
// the pixels (0..63) and the next byte is their colour.
inline constexpr std::uint8_t kRunFlag = 0xC0;
inline constexpr int kMaxRun = 63;

} // namespace luminar::pcx
