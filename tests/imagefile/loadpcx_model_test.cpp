// The PCX decoder against a byte-at-a-time model of the documented rules:
// random streams of single pixels and runs (runs of 0 to 63 pixels, runs
// over a line's end), many widths around the screen's, bytes-per-line
// counts beyond the width, and data cut off at random places, so that
// lines are left unfinished and chunk boundaries fall anywhere.
#include "imagefile/pcx.h"
#include "pcx_testkit.h"

#include <algorithm>
#include <random>

namespace pcxtest {
namespace {

// The screen after drawing the file's data onto before: lines decoded code
// by code into a line buffer that keeps what the previous line left past
// the point the data reached.
Bytes model(const Bytes& before, const Bytes& data, int width, int height, int bpl) {
    Bytes screen = before;
    const int lastx = std::min(width, 320) - 1, lasty = std::min(height, 200) - 1;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lastx) + 1, 0);
    std::size_t at = 0;
    for (int y = 0; y <= lasty; ++y) {
        if (at >= data.size()) break;
        bool ran_out = false;
        for (int x = 0; x < bpl;) {
            if (at >= data.size()) {
                ran_out = true;
                break;
            }
            const std::uint8_t c = data[at++];
            int n = 1;
            std::uint8_t v = c;
            if (c >= 0xC0) {
                if (at >= data.size()) {
                    ran_out = true;
                    break;
                }
                v = data[at++];
                n = c & 0x3F;
            }
            for (int k = 0; k < n; ++k, ++x)
                if (x <= lastx) line[static_cast<std::size_t>(x)] = v;
        }
        std::copy(line.begin(), line.end(), screen.begin() + y * 320);
        if (ran_out) break;
    }
    return screen;
}

// Codes for about rows * bpl pixels: mostly single pixels (colours below
// C0h), or mostly runs, or an even mix.
Bytes codes(std::mt19937& gen, std::size_t pixels, int singles_percent) {
    Bytes d;
    std::size_t n = 0;
    while (n < pixels) {
        if (static_cast<int>(gen() % 100) < singles_percent) {
            d.push_back(static_cast<std::uint8_t>(gen() % 0xC0));
            ++n;
        } else {
            const int len = static_cast<int>(gen() % 64);
            d.push_back(static_cast<std::uint8_t>(0xC0 | len));
            d.push_back(static_cast<std::uint8_t>(gen()));
            n += static_cast<std::size_t>(len);
        }
    }
    return d;
}

class LoadPcxModel : public HeadlessPcxTest {};

TEST_F(LoadPcxModel, DecodedScreensEqualTheModel) {
    struct Shape {
        int width, height, extra; // bytes per line = width + extra
    };
    const Shape shapes[] = {{320, 200, 0}, {320, 200, 1}, {1, 3, 0},    {17, 40, 5},
                            {319, 201, 0}, {321, 20, 0},  {400, 210, 9}, {64, 64, 63}};
    std::mt19937 gen(1515);
    int files = 0;
    for (const Shape& s : shapes) {
        for (const int singles : {95, 50, 5}) {
            for (int cut = 0; cut < 3; ++cut) {
                const int bpl = s.width + s.extra;
                Bytes data = codes(gen, static_cast<std::size_t>(bpl) * std::min(s.height, 205), singles);
                if (cut == 1) data.resize(gen() % (data.size() + 1)); // ends anywhere
                if (cut == 2) data.resize(data.size() / 2 - (data.size() / 2) % 2 + 1);
                PcxBuilder b;
                b.size(s.width, s.height, bpl);
                b.data = data;
                b.palette = trailer_palette();
                Bytes before(64000);
                for (auto& p : before)
                    p = static_cast<std::uint8_t>(gen());
                std::copy(before.begin(), before.end(), platform::screen());
                luminar::loadpcx(file("m" + std::to_string(files++) + ".pcx", b.bytes()));
                ASSERT_EQ(screen_copy(), model(before, data, s.width, s.height, bpl))
                    << s.width << "x" << s.height << " bpl " << bpl << " singles " << singles
                    << "% data " << data.size() << " bytes";
            }
        }
    }
}

} // namespace
} // namespace pcxtest
