// loadpcx: reads a 256-colour PCX file, sets its palette and draws it from
// the screen's top-left corner, one decoded line at a time.
#include "imagefile/pcx.h"

#include "core/core.h"
#include "devices/devices.h"
#include "imagefile/pcx_format.h"
#include "platform/display.h"
#include "platform/files.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace luminar {
namespace {

constexpr std::size_t kChunkBytes = 8192;

// What the header says about the image, checked for sense.
struct Geometry {
    int width = 0;  // pixels a line
    int height = 0; // lines
    int bytes_per_line = 0;
    int lastx = 0; // last column drawn, 0..319
    int lasty = 0; // last row drawn, 0..199
};

// The drawn part of an image that checkpcx found sound.
Geometry geometry_of(const PcxCheck& c) {
    Geometry g;
    g.width = c.width;
    g.height = c.height;
    g.bytes_per_line = c.bytes_per_line;
    g.lastx = std::min(g.width, platform::kScreenWidth) - 1;
    g.lasty = std::min(g.height, platform::kScreenHeight) - 1;
    return g;
}

// Hands out the compressed bytes one by one, reading them from the file in
// chunks of 8192 bytes (the last chunk holds what is left).
class ChunkReader {
  public:
    ChunkReader(platform::InputFile& file, std::int64_t count) : file_(file), left_(count) {}

    // Takes the next byte; false when no compressed byte is left.
    bool take(std::uint8_t& c) {
        if (pos_ == buf_.size() && !refill()) return false;
        c = static_cast<std::uint8_t>(buf_[pos_++]);
        return true;
    }
    bool at_end() { return pos_ == buf_.size() && !refill(); }

    // The bytes read but not yet taken, for decoding in place; done() says
    // how far the caller got.
    const std::uint8_t* next() const {
        return reinterpret_cast<const std::uint8_t*>(buf_.data()) + pos_;
    }
    const std::uint8_t* last() const {
        return reinterpret_cast<const std::uint8_t*>(buf_.data()) + buf_.size();
    }
    void done(const std::uint8_t* p) {
        pos_ = static_cast<std::size_t>(p - reinterpret_cast<const std::uint8_t*>(buf_.data()));
    }

  private:
    bool refill() {
        if (left_ <= 0) return false;
        const auto want =
            static_cast<std::size_t>(std::min<std::int64_t>(left_, std::int64_t{kChunkBytes}));
        buf_ = file_.read(want);
        pos_ = 0;
        // A file that shrank under us simply ends its data early.
        left_ = buf_.size() < want ? 0 : left_ - static_cast<std::int64_t>(want);
        return !buf_.empty();
    }

    platform::InputFile& file_;
    std::int64_t left_;
    std::string buf_;
    std::size_t pos_ = 0;
};

// Decodes the lines onto the screen, rows 0..lasty, until the data ends.
//
// A line is decoded into a byte row first, and its drawn part, columns
// 0..lastx, is copied to its screen row. The byte row has room past the
// line's end, so that every code can store 16 bytes of its colour without
// a branch and a run passing the end needs no cut. Only the columns that
// the line's data reached take its colours: on the line that the data
// leaves unfinished (always the last one drawn) the other columns repeat
// the line drawn above it, and on the first line they are colour 0.
void draw_lines(ChunkReader& in, const Geometry& g) {
    constexpr int kSlack = 16 + pcx::kMaxRun;
    const int bpl = g.bytes_per_line;
    const int drawn = g.lastx + 1;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(bpl) + kSlack, 0);
    std::uint8_t* const row = bytes.data();
    std::uint8_t* const screen = platform::screen();
    const auto fill = [row](int x, std::uint8_t v, int n) {
        const std::uint64_t pattern = v * 0x0101010101010101ull;
        std::memcpy(row + x, &pattern, 8);
        std::memcpy(row + x + 8, &pattern, 8);
        if (n > 16) std::memset(row + x + 16, v, static_cast<std::size_t>(n - 16));
    };
    for (int y = 0; y <= g.lasty; ++y) {
        if (in.at_end()) return; // nothing of this row is in the file
        bool ran_out = false;
        int x = 0;
        while (x < bpl) {
            // Fast path: codes whose bytes are all in the buffer; a run byte
            // is taken here only when its colour byte follows it.
            const std::uint8_t* p = in.next();
            const std::uint8_t* const stop = p == in.last() ? p : in.last() - 1;
            while (x < bpl && p < stop) {
#if defined(__SSE2__)
                // Sixteen codes at a time while they are all single pixels
                // (below the run flag); when some are not, the single pixels
                // before the first run are taken together. A run code next
                // goes straight to the code-by-code path.
                if (p[0] < pcx::kRunFlag && stop - p >= 16 && bpl - x >= 16) {
                    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                    const __m128i flag = _mm_set1_epi8(static_cast<char>(pcx::kRunFlag));
                    const auto runs = static_cast<unsigned>(
                        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, flag), v)));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), v);
                    const int singles = runs == 0 ? 16 : std::countr_zero(runs);
                    p += singles;
                    x += singles;
                    if (singles == 16 || x >= bpl) continue;
                }
#endif
                const std::uint8_t c = p[0];
                const bool run = c >= pcx::kRunFlag;
                const std::uint8_t v = run ? p[1] : c;
                const int n = run ? c & 0x3F : 1;
                p += run ? 2 : 1;
                fill(x, v, n);
                x += n;
            }
            in.done(p);
            if (x >= bpl) break;
            // One code at the end of the buffer: the byte-wise path, which
            // reads the next chunk or finds the data's end.
            std::uint8_t c = 0, v = 0;
            if (!in.take(c)) {
                ran_out = true;
                break;
            }
            if (c < pcx::kRunFlag) {
                fill(x++, c, 1);
                continue;
            }
            if (!in.take(v)) {
                ran_out = true;
                break;
            }
            fill(x, v, c & 0x3F);
            x += c & 0x3F;
        }
        // Entries past the line's end were dropped; the next line starts
        // with the next byte.
        const int reached = std::min({x, bpl, drawn});
        if (screen) {
            std::uint8_t* const dst = screen + y * platform::kScreenWidth;
            std::memcpy(dst, row, static_cast<std::size_t>(reached));
            if (reached < drawn) {
                const auto rest = static_cast<std::size_t>(drawn - reached);
                if (y > 0)
                    std::memcpy(dst + reached, dst + reached - platform::kScreenWidth, rest);
                else
                    std::memset(dst + reached, 0, rest);
            }
        }
        if (ran_out) return;
    }
}

} // namespace

void loadpcx(const std::string& name) {
    auto file = platform::InputFile::try_open(name);
    if (!file) return;
    const PcxCheck check = checkpcx(*file);
    if (check.verdict != PcxVerdict::ok) return;

    // The file's colours, cut to the display's 6 bits, take effect before
    // any pixel is drawn.
    setpal(check.palette);

    file->seek(static_cast<std::int64_t>(pcx::kHeaderBytes));
    ChunkReader in(*file, check.data_bytes);
    draw_lines(in, geometry_of(check));
}

} // namespace luminar
