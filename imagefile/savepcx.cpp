// savepcx: writes the whole screen and the palette as a 256-colour PCX
// file, with an inverted line running down the screen as a progress mark.
#include "imagefile/pcx.h"

#include "core/core.h"
#include "core/modeguard.h"
#include "devices/devices.h"
#include "imagefile/pcx_format.h"
#include "platform/display.h"
#include "platform/files.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace luminar {
namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
constexpr std::size_t kBufferBytes = 10000;
constexpr std::size_t kFlushAfter = 8000; // a row encodes to at most 640 bytes

// The progress mark: one screen row inverted by exclusive-or with colour
// 255. Drawing it again puts the row back; an exception that leaves while
// the row is inverted puts it back too. Needs write mode 3.
class ProgressMark {
  public:
    ProgressMark() = default;
    ~ProgressMark() { hide(); }
    ProgressMark(const ProgressMark&) = delete;
    ProgressMark& operator=(const ProgressMark&) = delete;

    void show(int y) {
        invert(y);
        row_ = y;
    }
    void hide() {
        if (row_ < 0) return;
        invert(row_);
        row_ = -1;
    }

  private:
    static void invert(int y) {
        const auto r = static_cast<i16>(y);
        gline(0, r, kWidth - 1, r, 255);
    }
    int row_ = -1;
};

void put16(std::string& s, std::size_t offset, int v) {
    s[offset] = static_cast<char>(v & 0xFF);
    s[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
}

std::string make_header() {
    std::string h(pcx::kHeaderBytes, '\0');
    h[pcx::kManufacturer] = 10;
    h[pcx::kVersion] = 5;
    h[pcx::kEncoding] = 1;
    h[pcx::kBitsPerPixel] = 8;
    put16(h, pcx::kXmin, 0);
    put16(h, pcx::kYmin, 0);
    put16(h, pcx::kXmax, kWidth - 1);
    put16(h, pcx::kYmax, kHeight - 1);
    put16(h, pcx::kHres, kWidth);
    put16(h, pcx::kVres, kHeight);
    h[pcx::kPlanes] = 1;
    put16(h, pcx::kBytesPerLine, kWidth);
    return h;
}

// Encodes one screen row at out and returns the end of what it wrote (at
// most 640 bytes, plus one scratch byte past the end). Runs of equal pixels
// are cut at 63 and never pass the row's end; a run of n pixels of colour c
// is the pair (C0h + n, c), or the single byte c when n is 1 and c is
// below C0h.
//
// The run ends are found 16 pixels at a time (a pixel ends a run where its
// right neighbour differs) and walked as bits, and each run is written
// without a branch on its kind, so that noisy rows cost no more than flat
// ones.
std::uint8_t* encode_row(std::uint8_t* out, const std::uint8_t* screen_row) {
    // A copy with one more byte that differs from the last pixel, so the
    // row's last pixel always ends a run and no read leaves the copy.
    alignas(16) std::uint8_t row[kWidth + 16];
    std::memcpy(row, screen_row, kWidth);
    row[kWidth] = static_cast<std::uint8_t>(~row[kWidth - 1]);
    std::uint64_t ends[kWidth / 64] = {};
#if defined(__SSE2__)
    for (int k = 0; k < kWidth / 16; ++k) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16 * k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16 * k + 1));
        const auto differs =
            static_cast<std::uint64_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(here, next)) & 0xFFFF);
        ends[k / 4] |= differs << (16 * (k % 4));
    }
#else
    for (int x = 0; x < kWidth; ++x)
        ends[x / 64] |= static_cast<std::uint64_t>(row[x] != row[x + 1]) << (x % 64);
#endif
    int start = 0;
    for (int w = 0; w < kWidth / 64; ++w) {
        if (ends[w] == ~std::uint64_t{0} && start == 64 * w) {
            // 64 runs of one pixel each (noisy pictures): each pixel is
            // its own byte, or the pair (C1h, c) from colour C0h up. In
            // arithmetic rather than a branch, which noise would mispredict.
            for (int x = 64 * w; x < 64 * w + 64; ++x) {
                const std::uint32_t c = row[x];
                const std::uint32_t pair = (c + 0x40) >> 8; // 1 from C0h up
                const std::uint32_t first = c ^ ((c ^ (pcx::kRunFlag + 1u)) & (0u - pair));
                const auto word = static_cast<std::uint16_t>(first | c << 8);
                std::memcpy(out, &word, 2);
                out += 1 + pair;
            }
            start = 64 * w + 64;
            continue;
        }
        for (std::uint64_t m = ends[w]; m != 0; m &= m - 1) {
            const int end = 64 * w + std::countr_zero(m);
            const std::uint8_t c = row[start];
            int n = end - start + 1;
            start = end + 1;
            for (; n > pcx::kMaxRun; n -= pcx::kMaxRun) {
                *out++ = pcx::kRunFlag + pcx::kMaxRun;
                *out++ = c;
            }
            const bool single = n == 1 && c < pcx::kRunFlag;
            out[0] = single ? c : static_cast<std::uint8_t>(pcx::kRunFlag + n);
            out[1] = c;
            out += single ? 1 : 2;
        }
    }
    return out;
}

} // namespace

void savepcx(const std::string& name) {
    modeguard mode;
    setmode(3);
    ProgressMark mark; // destroyed before the mode goes back

    platform::OutputFile file(name);
    file.write(make_header());

    const std::uint8_t* screen = platform::screen();
    // The output buffer; a row is at most 640 bytes, so flushing once it
    // holds more than 8000 keeps it from overflowing.
    std::vector<std::uint8_t> buffer(kBufferBytes);
    std::uint8_t* const begin = buffer.data();
    std::uint8_t* p = begin;
    const auto flush = [&] {
        file.write(std::string_view(reinterpret_cast<const char*>(begin),
                                    static_cast<std::size_t>(p - begin)));
        p = begin;
    };
    for (int y = 0; y < kHeight; ++y) {
        p = encode_row(p, screen + static_cast<std::size_t>(y) * kWidth);
        mark.show(y); // after the row's pixels have been read
        if (static_cast<std::size_t>(p - begin) > kFlushAfter) flush();
        mark.hide();
    }
    if (p != begin) flush();

    std::string pal(pcx::kPaletteBytes, '\0');
    getpal(pal);
    std::string trailer(1, static_cast<char>(pcx::kPaletteMarker));
    for (const char b : pal)
        trailer.push_back(static_cast<char>((static_cast<std::uint8_t>(b) & 63) * 4));
    file.write(trailer);
    file.commit();
}

} // namespace luminar
