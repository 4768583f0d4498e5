// fillrect (rectangle with a fillinfo) and blkstretch (point-sampled block
// scaling).
#include "shapes_fixture.h"

#include <array>
#include <cstdlib>

namespace shapetest {

using luminar::blkstretch;
using luminar::fillinfo;
using luminar::fillrect;
using luminar::rectangle;

class FillRect : public ShapesTest {};

// The fill is drawn with the current foreground and background, 176 and 191, which form the ramp.
TEST_F(FillRect, SkyGradientAsTheGamePaintsIt) {
    luminar::setfgd(176);
    luminar::setbkg(191);
    const fillinfo ff{-1, -1, 0, 0};
    fillrect(0, 8, 319, 169, 176, 191, 2, ff);
    // 162 rows, each pixel within one colour of its row's ramp position.
    int off = 0;
    for (int y = 8; y <= 169; ++y) {
        // Ramp position of a row: row 88 gives 80 * 32 / 322 = 7, and row 169 gives 161 * 32 / 322
        // = 16. The one-colour slack allows for the dither, and at row 169 it lets colour 191
        // (position 15) pass.
        const int g = (y - 8) * 32 / 322;
        for (int x = 0; x < 320; ++x) {
            const int c = px(x, y);
            off += c < 176 || c > 191 || std::abs((c - 176) - g) > 1;
        }
    }
    EXPECT_EQ(off, 0);
    // Rows 0..7 and 170..199, 8 + 30 = 38 rows, are left untouched.
    EXPECT_EQ(countin(0, 0, 319, 7, 0) + countin(0, 170, 319, 199, 0), 320 * 38);
    EXPECT_EQ(px(0, 8) >= 176 && px(0, 8) <= 177, true);

    // The same fill through fillspans directly with the centre (159, 88):
    // identical pixels from the same seed.
    const auto first = snapshot();
    // The dither seed is reset so that the second fill starts from the same seed, and both colours
    // are set again because fillspans reads them from the drawing context.
    luminar::reset_drawinfo();
    luminar::setfgd(176);
    luminar::setbkg(191);
    clear(0);
    std::vector<luminar::span> v;
    for (int y = 8; y <= 169; ++y)
        v.push_back({static_cast<i16>(y), 0, 319});
    // 162 spans for rows 8..169; the capacity of 200 is larger than the count, and the centre is
    // the rectangle's midpoint as described in the next test.
    const i16 count = 162, cap = 200, xc = 159, yc = 88;
    luminar::fillspans(v, count, cap, xc, yc, ff);
    EXPECT_EQ(first, snapshot());
}

TEST_F(FillRect, RadialFillIsCentredOnTheRectanglesMiddle) {
    // Centre = (x1 - x0) div 2 + x0, (y1 - y0) div 2 + y0 of the ordered
    // corners: (159, 88) for the sky, (130, 85) for corners (250, 150) and
    // (11, 21) given the other way round.
    struct Case {
        i16 x0, y0, x1, y1, xc, yc;
    };
    for (const Case c : {Case{0, 8, 319, 169, 159, 88}, Case{250, 150, 11, 21, 130, 85}}) {
        luminar::setfgd(32);
        luminar::setbkg(47);
        clear(0);
        // The colours 1 and 2 passed in are not the ones drawn: the centre pixel comes out as the
        // foreground 32, where the radial ramp starts.
        fillrect(c.x0, c.y0, c.x1, c.y1, 1, 2, 2, fillinfo{0, -1, 0, 1});
        const auto got = snapshot();
        clear(0);
        std::vector<luminar::span> v;
        const int l = std::min(c.x0, c.x1), r = std::max(c.x0, c.x1);
        for (int y = std::min(c.y0, c.y1); y <= std::max(c.y0, c.y1); ++y)
            v.push_back({static_cast<i16>(y), static_cast<i16>(l), static_cast<i16>(r)});
        const i16 count = static_cast<i16>(v.size());
        luminar::fillspans(v, count, count, c.xc, c.yc, fillinfo{0, -1, 0, 1});
        EXPECT_EQ(got, snapshot()) << "centre " << c.xc << "," << c.yc;
        EXPECT_EQ(px(c.xc, c.yc), 32);
    }
}

// A default fillinfo must give exactly rectangle's pixels for every style, style 7 included, with
// write mode 3 kept on return.
TEST_F(FillRect, FilltypeZeroIsRectangleEvenUnderExclusiveOr) {
    for (i16 style : {i16{1}, i16{2}, i16{3}, i16{7}}) {
        clear(0x0F);
        luminar::setmode(3);
        rectangle(20, 30, 60, 50, 0x30, 0x03, style);
        const auto want = snapshot();
        clear(0x0F);
        fillrect(20, 30, 60, 50, 0x30, 0x03, style, fillinfo{});
        EXPECT_EQ(want, snapshot()) << "style " << style;
        EXPECT_EQ(luminar::getmode(), 3);
    }
}

TEST_F(FillRect, PatternFillThenBorderInTheSecondColour) {
    luminar::setfgd(12);
    luminar::setbkg(3);
    // With this fillinfo the interior is a checkerboard of the foreground 12 and background 3, and
    // style 3 then draws the border in the second colour, 9.
    fillrect(16, 16, 31, 31, 4, 9, 3, fillinfo{0, 1, 0, 0});
    for (int y = 17; y <= 30; ++y)
        for (int x = 17; x <= 30; ++x)
            ASSERT_EQ(px(x, y), (x + y) % 2 == 0 ? 12 : 3);
    // A 16 x 16 border: the top and bottom rows have 16 pixels each (32 in all), and the sides add
    // 14 rows each (28 in all).
    EXPECT_EQ(countin(16, 16, 31, 16, 9) + countin(16, 31, 31, 31, 9), 32);
    EXPECT_EQ(countin(16, 17, 16, 30, 9) + countin(31, 17, 31, 30, 9), 28);
    EXPECT_EQ(luminar::getmode(), 0);
}

TEST_F(FillRect, CornersWrittenBackAndClampedToOneSpan) {
    // Both rows, 300 and 250, clamp to 199, and x clamps from -5 to 0; the corners come back
    // ordered, leaving one 11-pixel span on row 199.
    i16 x0 = 10, y0 = 300, x1 = -5, y1 = 250;
    luminar::setfgd(5);
    luminar::setbkg(6);
    fillrect(x0, y0, x1, y1, 1, 1, 2, fillinfo{0, -1, 0, 2});
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 199);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 199);
    // One span of 11 pixels on row 199, horizontal ramp 5, 6.
    EXPECT_EQ(countin(0, 199, 10, 199, 5) + countin(0, 199, 10, 199, 6), 11);
    EXPECT_EQ(countall(0), 64000 - 11);
}

TEST_F(FillRect, InvalidStyleBuzzes) {
    // The invalid style 4 draws nothing, yet the corners are still ordered and written back.
    i16 x0 = 50, y0 = 50, x1 = 10, y1 = 10;
    fillrect(x0, y0, x1, y1, 1, 2, 4, fillinfo{0, -1, 0, 0});
    EXPECT_TRUE(buzzedonce());
    EXPECT_EQ(countall(0), 64000);
    EXPECT_EQ(x0, 10);
    EXPECT_EQ(x1, 50);
}

class BlkStretch : public ShapesTest {
  protected:
    // A w x h block whose pixel (x, y) is colour(x, y).
    template <class F> static std::vector<i16> block(int w, int h, F colour) {
        // Layout: a first word holding w * 8 and a second holding h, then w * h colour bytes, all
        // little-endian; the extra byte keeps the last pixel when 4 + w * h is odd. For example, a
        // 1 x 1 block is 6 bytes and 3 words, where without it 5 bytes would halve to 2 words and
        // drop the pixel.
        std::vector<std::uint8_t> bytes(4 + w * h + 1);
        bytes[0] = static_cast<std::uint8_t>((w * 8) & 255);
        bytes[1] = static_cast<std::uint8_t>((w * 8) >> 8);
        bytes[2] = static_cast<std::uint8_t>(h & 255);
        bytes[3] = static_cast<std::uint8_t>(h >> 8);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bytes[4 + y * w + x] = static_cast<std::uint8_t>(colour(x, y));
        std::vector<i16> words(bytes.size() / 2);
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = static_cast<i16>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        return words;
    }
};

TEST_F(BlkStretch, EnlargeAndShrinkByPointSampling) {
    // With 16 x 16 pixels, x + 16 * y runs from 0 to 255 and so fits in a byte.
    const auto b = block(16, 16, [](int x, int y) { return x + 16 * y; });
    i16 x0 = 131, y0 = 41, x1 = 100, y1 = 10; // 32 x 32, corners reversed
    // Doubling: destination pixel (x, y) samples source (x / 2, y / 2), so each source pixel
    // covers 2 x 2.
    blkstretch(x0, y0, x1, y1, b);
    EXPECT_EQ(x0, 100);
    EXPECT_EQ(y0, 10);
    EXPECT_EQ(x1, 131);
    EXPECT_EQ(y1, 41);
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            wrong += px(100 + x, 10 + y) != (x / 2) + 16 * (y / 2);
    EXPECT_EQ(wrong, 0);

    clear(0);
    // Halving: destination (3, 1) samples source (6, 2), which is colour 6 + 32 = 38.
    blkstretch(200, 100, 207, 107, b); // 8 x 8: even columns and rows
    wrong = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            wrong += px(200 + x, 100 + y) != 2 * x + 16 * 2 * y;
    EXPECT_EQ(wrong, 0);
}

TEST_F(BlkStretch, OnePixelCases) {
    const auto b = block(16, 16, [](int x, int y) { return 100 + x + y; });
    clear(7);
    // A one-pixel destination samples source (0, 0), which is 100; the other 63999 pixels keep
    // colour 7.
    blkstretch(50, 50, 50, 50, b);
    EXPECT_EQ(px(50, 50), 100);
    EXPECT_EQ(countall(7), 63999);

    const auto one = block(1, 1, [](int, int) { return 0; }); // colour 0 is copied too
    clear(7);
    // One source pixel stretched to 50 x 20 = 1000 pixels, and colour 0 is written rather than
    // skipped.
    blkstretch(10, 20, 59, 39, one);
    EXPECT_EQ(countin(10, 20, 59, 39, 0), 50 * 20);
    EXPECT_EQ(countall(7), 64000 - 1000);
    EXPECT_EQ(luminar::getmode(), 0);
}

TEST_F(BlkStretch, IgnoresTheWriteMode) {
    const auto b = block(2, 2, [](int x, int y) { return x + 2 * y; });
    clear(0xF0);
    luminar::setmode(3);
    // Under write mode 3, an exclusive-or with 0xF0 would change the pixels; they come out as the
    // block's own 0 and 3, since (3, 3) samples source (1, 1) = 1 + 2 = 3.
    blkstretch(0, 0, 3, 3, b);
    EXPECT_EQ(px(0, 0), 0);
    EXPECT_EQ(px(3, 3), 3);
    EXPECT_EQ(luminar::getmode(), 3);
}

TEST_F(BlkStretch, DestinationOffTheScreenIsClipped) {
    // No colour is 0, so every drawn pixel differs from the cleared screen.
    const auto colour = [](int x, int y) { return 1 + (x + 16 * y) % 250; }; // never 0
    const auto b = block(16, 16, colour);
    // 32 x 32 at (-10, -10): the visible part keeps the sampling grid.
    blkstretch(-10, -10, 21, 21, b);
    int wrong = 0;
    for (int y = 0; y <= 21; ++y)
        for (int x = 0; x <= 21; ++x)
            wrong += px(x, y) != colour((x + 10) / 2, (y + 10) / 2);
    EXPECT_EQ(wrong, 0);
    // Only the 22 x 22 on-screen part, columns and rows 0..21, is drawn.
    EXPECT_EQ(countall(0), 64000 - 22 * 22);

    // Past the right and bottom edges: no wrap onto the next row.
    clear(0);
    // The 40 x 40 destination shows 20 columns (300..319) and 10 rows (190..199).
    blkstretch(300, 190, 339, 229, b);
    EXPECT_EQ(countall(0), 64000 - 20 * 10);
    EXPECT_EQ(countin(300, 190, 319, 199, 0), 0);

    // Extreme corners and a truncated block array stay in bounds.
    clear(0);
    blkstretch(-32768, -32768, 32767, 32767, b);
    // This one-word array holds only the first header word, with no height and no pixels.
    const std::array<i16, 1> stub{16 * 8};
    blkstretch(0, 0, 319, 199, stub);
    // An empty array has no header at all.
    blkstretch(0, 0, 9, 9, std::span<const i16>{});
    EXPECT_EQ(countin(0, 0, 9, 9, 0), 100);
}

} // namespace shapetest
