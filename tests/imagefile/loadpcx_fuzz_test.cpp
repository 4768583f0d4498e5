// A bounded random-mutation test of loadpcx: thousands of damaged,
// truncated and made-up files from a fixed seed. Run under the sanitizers it
// shows that no input reads or writes out of bounds or hangs; the checks
// below show that a bad file changes nothing and a good one changes only
// the rectangle its header announces.
#include "imagefile/pcx.h"
#include "pcx_testkit.h"

#include <algorithm>
#include <random>

namespace {

using namespace pcxtest;

int le16(const Bytes& f, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8)));
}

// Run-length encodes pixels as a typical writer does (runs up to 63).
Bytes rle(const Bytes& px, int w) {
    Bytes out;
    for (std::size_t row = 0; row < px.size(); row += static_cast<std::size_t>(w)) {
        std::size_t x = 0;
        while (x < static_cast<std::size_t>(w)) {
            const std::uint8_t c = px[row + x];
            std::size_t n = 1;
            while (x + n < static_cast<std::size_t>(w) && n < 63 && px[row + x + n] == c)
                ++n;
            if (n == 1 && c < 0xC0) {
                out.push_back(c);
            } else {
                out.push_back(static_cast<std::uint8_t>(0xC0 + n));
                out.push_back(c);
            }
            x += n;
        }
    }
    return out;
}

Bytes base_file(int w, int h, int bpl, std::mt19937& rng) {
    Bytes px(static_cast<std::size_t>(bpl) * h);
    for (auto& p : px)
        p = static_cast<std::uint8_t>(rng() % 6 == 0 ? rng() : 0xC7);
    PcxBuilder b;
    b.size(w, h, bpl);
    b.data = rle(px, bpl);
    for (auto& v : b.palette)
        v = static_cast<std::uint8_t>(rng());
    return b.bytes();
}

int interesting16(std::mt19937& rng) {
    static const int values[] = {-32768, -32767, -1000, -2,  -1,  0,   1,   2,    99,
                                 100,    101,    199,   200, 319, 320, 321, 1000, 32767};
    if (rng() % 3 == 0) return static_cast<std::int16_t>(rng());
    return values[rng() % std::size(values)];
}

void put16(Bytes& f, std::size_t at, int v) {
    f[at] = static_cast<std::uint8_t>(v & 0xFF);
    f[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// One damaged file: a few mutations of a good one, or a made-up one.
Bytes mutant(const std::vector<Bytes>& bases, std::mt19937& rng) {
    Bytes f;
    if (rng() % 5 == 0) {
        // A good header with random geometry over random data.
        PcxBuilder b;
        b.xmin = interesting16(rng);
        b.ymin = interesting16(rng);
        b.xmax = interesting16(rng);
        b.ymax = interesting16(rng);
        b.bytes_per_line = interesting16(rng);
        b.data.resize(rng() % 6000);
        for (auto& d : b.data)
            d = static_cast<std::uint8_t>(rng());
        return b.bytes();
    }
    f = bases[rng() % bases.size()];
    const int mutations = 1 + static_cast<int>(rng() % 3);
    for (int m = 0; m < mutations && !f.empty(); ++m) {
        switch (rng() % 5) {
        case 0: // flip bytes anywhere
            for (int k = 1 + static_cast<int>(rng() % 8); k > 0; --k)
                f[rng() % f.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            break;
        case 1: // a header field set to an interesting value
            if (f.size() >= 68) {
                static const std::size_t fields[] = {4, 6, 8, 10, 66};
                put16(f, fields[rng() % 5], interesting16(rng));
            }
            break;
        case 2: // truncated anywhere
            f.resize(rng() % (f.size() + 1));
            break;
        case 3: // compressed data cut short, trailer kept
            if (f.size() > 128 + 769) {
                const std::size_t data = f.size() - 128 - 769;
                const std::size_t keep = rng() % (data + 1);
                f.erase(f.begin() + 128 + static_cast<std::ptrdiff_t>(keep), f.end() - 769);
            }
            break;
        case 4: // random run bytes sprinkled into the data
            for (int k = 1 + static_cast<int>(rng() % 16); k > 0 && f.size() > 129; --k)
                f[128 + rng() % (f.size() - 128)] = static_cast<std::uint8_t>(0xC0 | rng());
            break;
        }
    }
    return f;
}

class LoadPcxFuzz : public HeadlessPcxTest {};

TEST_F(LoadPcxFuzz, DamagedFilesChangeNothingOrOnlyTheAnnouncedRectangle) {
    std::mt19937 rng(20261212);
    const std::vector<Bytes> bases = {base_file(320, 200, 320, rng), base_file(100, 50, 100, rng),
                                      base_file(101, 9, 102, rng), base_file(700, 12, 700, rng),
                                      base_file(1, 1, 2, rng)};
    const std::string name = path("fuzz.pcx");
    const Bytes pattern = (fill_screen_pattern(), screen_copy());
    const Palette start = start_palette();
    int accepted = 0;
    constexpr int kFiles = 3000;
    for (int i = 0; i < kFiles; ++i) {
        const Bytes f = mutant(bases, rng);
        write_file(name, f);
        std::copy(pattern.begin(), pattern.end(), platform::screen());
        set_dac(start);
        luminar::loadpcx(name);

        // What the reader promises, worked out from the file's bytes.
        const std::size_t n = f.size();
        bool valid = n > 897 && f[n - 769] == 12 && f[0] == 10 && f[1] == 5 && f[2] == 1 &&
                     f[3] == 8 && f[65] == 1;
        int w = 0, h = 0;
        if (valid) {
            w = le16(f, 8) - le16(f, 4) + 1;
            h = le16(f, 10) - le16(f, 6) + 1;
            valid = w >= 1 && h >= 1 && le16(f, 66) >= w;
        }
        const Bytes s = screen_copy();
        const Palette dac = dac_copy();
        if (!valid) {
            ASSERT_EQ(s, pattern) << "file " << i << " is bad yet something was drawn";
            ASSERT_EQ(dac, start) << "file " << i << " is bad yet the palette changed";
            continue;
        }
        ++accepted;
        Palette want{};
        for (std::size_t k = 0; k < want.size(); ++k)
            want[k] = f[n - 768 + k] / 4;
        ASSERT_EQ(dac, want) << "file " << i;
        const int dw = std::min(w, 320), dh = std::min(h, 200);
        for (int y = 0; y < 200; ++y) {
            const int from = y * 320 + (y < dh ? dw : 0), to = (y + 1) * 320;
            const auto diff =
                std::mismatch(s.begin() + from, s.begin() + to, pattern.begin() + from);
            ASSERT_TRUE(diff.first == s.begin() + to)
                << "file " << i << ": pixel " << (diff.first - s.begin()) % 320 << "," << y
                << " outside the " << w << " x " << h << " image was drawn";
        }
    }
    // The mutations must leave a good share of files that get drawn.
    EXPECT_GT(accepted, kFiles / 5);
}

} // namespace
