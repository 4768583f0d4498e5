// savepcx: writes the whole screen and the palette as a 256-colour PCX
// file, with an inverted line running down the screen as a progress mark.
#include "imagefile/pcx.h"

#include "core/core.h"
#include "devices/devices.h"
#include "imagefile/pcx_format.h"
#include "platform/display.h"
#include "platform/files.h"

#include <cstdint>
#include <string>

namespace luminar {
namespace {

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
constexpr std::size_t kBufferBytes = 10000;
constexpr std::size_t kFlushAfter = 8000; // a row encodes to at most 640 bytes

// Restores the caller's write mode however savepcx is left.
class ModeGuard {
  public:
    ModeGuard() : saved_(getmode()) {}
    ~ModeGuard() { setmode(saved_); }
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

  private:
    i16 saved_;
};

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

// Appends n (1..63) pixels of colour c: the pair (C0h + n, c), or the
// single byte c for one pixel below C0h.
void emit_run(std::string& out, int n, std::uint8_t c) {
    if (n == 1 && c < pcx::kRunFlag) {
        out.push_back(static_cast<char>(c));
    } else {
        out.push_back(static_cast<char>(pcx::kRunFlag + n));
        out.push_back(static_cast<char>(c));
    }
}

// Appends one encoded screen row: runs of equal pixels, at most 63 each,
// never past the row's end.
void encode_row(std::string& out, const std::uint8_t* row) {
    int x = 0;
    while (x < kWidth) {
        const std::uint8_t c = row[x];
        int n = 1;
        while (x + n < kWidth && row[x + n] == c)
            ++n;
        x += n;
        for (; n >= pcx::kMaxRun; n -= pcx::kMaxRun)
            emit_run(out, pcx::kMaxRun, c);
        if (n != 0) emit_run(out, n, c);
    }
}

} // namespace

void savepcx(const std::string& name) {
    ModeGuard mode;
    setmode(3);
    ProgressMark mark; // destroyed before the mode goes back

    platform::OutputFile file(name);
    file.write(make_header());

    const std::uint8_t* screen = platform::screen();
    std::string buffer;
    buffer.reserve(kBufferBytes);
    for (int y = 0; y < kHeight; ++y) {
        encode_row(buffer, screen + static_cast<std::size_t>(y) * kWidth);
        mark.show(y); // after the row's pixels have been read
        if (buffer.size() > kFlushAfter) {
            file.write(buffer);
            buffer.clear();
        }
        mark.hide();
    }
    if (!buffer.empty()) file.write(buffer);

    std::string pal(pcx::kPaletteBytes, '\0');
    getpal(pal);
    std::string trailer(1, static_cast<char>(pcx::kPaletteMarker));
    for (const char b : pal)
        trailer.push_back(static_cast<char>((static_cast<std::uint8_t>(b) & 63) * 4));
    file.write(trailer);
    file.commit();
}

} // namespace luminar
