// The PCX writer's lines against a pixel-by-pixel model of the encoding,
// byte for byte, on screens from pure noise (nearly every pixel a run of
// its own, colours above and below C0h mixed) to long runs, with runs that
// reach into the next 64 pixels and end anywhere.
#include "imagefile/pcx.h"
#include "pcx_testkit.h"

#include <random>

namespace pcxtest {
namespace {

// A row as runs: at most 63 pixels a run, never past the row's end; one
// pixel below C0h is its own byte, anything else the pair (C0h + n, c).
Bytes model_row(const std::uint8_t* row) {
    Bytes out;
    for (int x = 0; x < 320;) {
        int n = 1;
        while (x + n < 320 && n < 63 && row[x + n] == row[x])
            ++n;
        if (n == 1 && row[x] < 0xC0) {
            out.push_back(row[x]);
        } else {
            out.push_back(static_cast<std::uint8_t>(0xC0 + n));
            out.push_back(row[x]);
        }
        x += n;
    }
    return out;
}

class SavePcxModel : public HeadlessPcxTest {};

TEST_F(SavePcxModel, LinesEqualThePixelByPixelEncoding) {
    std::mt19937 rng(4242);
    // Chance in 100 that a pixel repeats its left neighbour.
    for (const int repeat : {0, 2, 30, 90}) {
        std::uint8_t* s = platform::screen();
        for (int i = 0; i < platform::kScreenBytes; ++i)
            s[i] = i > 0 && static_cast<int>(rng() % 100) < repeat ? s[i - 1]
                                                                   : static_cast<std::uint8_t>(rng());
        const Bytes pixels = screen_copy();
        luminar::savepcx(path("model.pcx"));
        const Bytes f = read_file(path("model.pcx"));
        Bytes want;
        for (int y = 0; y < 200; ++y) {
            const Bytes r = model_row(pixels.data() + y * 320);
            want.insert(want.end(), r.begin(), r.end());
        }
        ASSERT_EQ(f.size(), 128 + want.size() + 769) << "repeat " << repeat << "%";
        EXPECT_EQ(Bytes(f.begin() + 128, f.end() - 769), want) << "repeat " << repeat << "%";
        EXPECT_EQ(screen_copy(), pixels);
    }
}

} // namespace
} // namespace pcxtest
