// Image blocks and pixel lists: gput, blkpoint, putrun.
#include "core_fixture.h"

#include <vector>

namespace coretest {
namespace {

using namespace luminar;

using BlocksTest = CoreTest;

// Colour of pixel (c, r) of the test block: never 0.
int numbered(int c, int r) {
    return 1 + (c + 16 * r) % 255;
}

// A 16 x 16 block of numbered pixels.
std::vector<i16> numbered16() {
    return make_block(16, 16, numbered);
}

// Checks that exactly the w x h top-left part of numbered16 lies at (x, y)
// and nothing else changed on a screen of 0s.
void expect_part_at(int x, int y, int w, int h) {
    int count = 0;
    for (int sy = 0; sy < 200; ++sy)
        for (int sx = 0; sx < 320; ++sx) {
            const u8 v = platform::screen()[sx + 320 * sy];
            const int c = sx - x, r = sy - y;
            if (c >= 0 && c < w && r >= 0 && r < h) {
                ASSERT_EQ(v, numbered(c, r)) << sx << "," << sy;
                ++count;
            } else {
                ASSERT_EQ(v, 0) << sx << "," << sy;
            }
        }
    EXPECT_EQ(count, w * h);
}

struct PutCase {
    i16 x, y;
    u16 maxw, maxh;
    int at_x, at_y, w, h;
};

TEST_F(BlocksTest, CornersAreFittedAndTheBlockCutRightAndBottom) {
    const auto block = numbered16();
    const PutCase cases[] = {
        {-5, -5, 65535, 65535, 0, 0, 16, 16}, // moved onto the window, drawn whole
        {310, 190, 65535, 65535, 310, 190, 10, 10},
        {400, 300, 65535, 65535, 319, 199, 1, 1}, // only the top-left pixel
        {20, 30, 4, 65535, 20, 30, 4, 16},        // maxw 4, maxh -1
        {20, 30, 65535, 3, 20, 30, 16, 3},
        {20, 30, 100, 100, 20, 30, 16, 16}, // limits above the block's size
        {20, 30, 0, 65535, 20, 30, 0, 0},   // maxw 0 draws nothing
        {20, 30, 65535, 0, 20, 30, 0, 0},
    };
    for (const PutCase& c : cases) {
        clear(0);
        gput(c.x, c.y, c.maxw, c.maxh, block);
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " max " << c.maxw << "," << c.maxh);
        expect_part_at(c.at_x, c.at_y, c.w, c.h);
    }
}

TEST_F(BlocksTest, EmptyBlocksDrawNothing) {
    clear(0);
    auto block = numbered16();
    block[0] = 7; // width 7 >> 3 = 0
    gput(0, 0, 65535, 65535, block);
    block = numbered16();
    block[1] = 0;
    gput(0, 0, 65535, 65535, block);
    gput(0, 0, 65535, 65535, blockref{});
    const std::vector<i16> one_word = {128};
    gput(0, 0, 65535, 65535, one_word);
    EXPECT_TRUE(changed(std::vector<u8>(platform::kScreenBytes, 0)).empty());
}

TEST_F(BlocksTest, FullScreenBlockRestoresTheScreen) {
    std::mt19937 gen(1);
    randomize(gen);
    const auto saved_pixels = snapshot();
    const auto block = make_block(320, 200, saved_pixels);
    ASSERT_EQ(block.size(), 32002u);
    EXPECT_EQ(block[0], 2560);
    clear(0);
    gput(0, 0, 65535, 65535, block);
    EXPECT_EQ(snapshot(), saved_pixels);
}

TEST_F(BlocksTest, Mode4SkipsZeroAndMode6DrawsASilhouette) {
    const auto block = make_block(4, 2, std::vector<u8>{0, 5, 0, 6, 7, 0, 8, 3});
    clear(9);
    setmode(4);
    gput(0, 0, 65535, 65535, block);
    const u8 mode4[2][4] = {{9, 5, 9, 6}, {7, 9, 8, 3}};
    setbkg(3);
    setfgd(12);
    setmode(6);
    gput(10, 0, 65535, 65535, block);
    const u8 mode6[2][4] = {{12, 12, 12, 12}, {12, 12, 12, 9}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(px(c, r), mode4[r][c]) << c << "," << r;
            EXPECT_EQ(px(10 + c, r), mode6[r][c]) << c << "," << r;
        }
}

TEST_F(BlocksTest, RowsStepByTheFullBlockWidth) {
    // With maxw 2 the second drawn row must start at the block's second row.
    const auto block = make_block(5, 3, [](int c, int r) { return 10 * (r + 1) + c; });
    clear(0);
    gput(50, 60, 2, 65535, block);
    EXPECT_EQ(px(50, 61), 20);
    EXPECT_EQ(px(51, 62), 31);
    EXPECT_EQ(px(52, 61), 0);
}

TEST_F(BlocksTest, PatternModesAreAnchoredToTheScreen) {
    // Mode 8 with a solid block: the checkerboard's phase follows the
    // screen position, not the block's corner.
    const auto block = make_block(4, 1, [](int, int) { return 1; });
    clear(0);
    setmode(8);
    gput(1, 0, 65535, 65535, block);
    EXPECT_EQ(px(1, 0), 0);
    EXPECT_EQ(px(2, 0), 15);
}

TEST_F(BlocksTest, NeverReadsPastTheSpan) {
    // A 16 x 16 block whose array holds only 3.5 rows: the first three rows
    // are drawn whole, the fourth up to the array's end, nothing below.
    const auto full = numbered16();
    const std::vector<i16> cut(full.begin(), full.begin() + 2 + 28);
    clear(0);
    gput(0, 0, 65535, 65535, cut);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 17; ++c) {
            const bool held = r < 3 ? c < 16 : r == 3 && c < 8;
            EXPECT_EQ(px(c, r), held ? numbered(c, r) : 0) << c << "," << r;
        }
}

TEST_F(BlocksTest, HugeHeightWordIsCutAtTheBottom) {
    // Height word -1 (65535 rows) with a big enough array: the bottom cut
    // still holds, so nothing lands outside the screen.
    std::vector<i16> block(2 + 4 * 70000 / 2, 0x0101);
    block[0] = 4 * 8;
    block[1] = -1;
    clear(0);
    gput(0, 150, 65535, 65535, block);
    EXPECT_EQ(px(3, 199), 1);
    EXPECT_EQ(px(3, 149), 0);
    EXPECT_EQ(px(4, 199), 0);
}

TEST_F(BlocksTest, Blkpoint) {
    const auto block = make_block(5, 3, [](int c, int r) { return 10 * (r + 1) + c; });
    EXPECT_EQ(blkpoint(0, 0, block), 10); // the block's fifth byte
    EXPECT_EQ(blkpoint(4, 2, block), 34);
    EXPECT_EQ(blkpoint(2, 1, block), 22);
    // Outside the block's data (here: past the array) it reads 0.
    EXPECT_EQ(blkpoint(0, 100, block), 0);
    EXPECT_EQ(blkpoint(0, 0, blockref{}), 0);
    // Coordinates are not checked against the width: x = 5 is row 1's first pixel.
    EXPECT_EQ(blkpoint(5, 0, block), 20);
    // The offset is 16-bit: in a 320-wide block, 4 + 205 * 320 wraps to 68,
    // the pixel in column 64 of row 0.
    const auto wide = make_block(320, 1, [](int c, int) { return c; });
    EXPECT_EQ(blkpoint(0, 205, wide), 64);
}

TEST_F(BlocksTest, BlocksOneAfterAnotherInOneArray) {
    // Two 2 x 2 blocks in one array; the second is named by its first word.
    const std::vector<i16> arr = {16, 2, 0x0201, 0x0403, 16, 2, 0x0605, 0x0807};
    clear(0);
    gput(0, 0, 65535, 65535, blockref(arr).subspan(4));
    EXPECT_EQ(px(0, 0), 5);
    EXPECT_EQ(px(1, 1), 8);
    EXPECT_EQ(blkpoint(1, 0, arr), 2);
}

struct RunCase {
    std::vector<i16> list;
    i16 x, y;
    std::vector<std::pair<int, u8>> expected; // screen offset, colour
};

TEST_F(BlocksTest, PutrunLists) {
    const RunCase cases[] = {
        {{5, 6, 7, -1}, 10, 2, {{650, 5}, {651, 6}, {652, 7}}},
        {{300}, 10, 2, {}},                                      // high byte 1 ends the list
        {{5, 0, 255, 256, 9}, 0, 0, {{0, 5}, {1, 0}, {2, 255}}}, // 0 is a colour
        {{1, 2, 3}, 318, 0, {{318, 1}, {319, 2}, {320, 3}}},     // wraps to the next row
        {{1, 2, 3}, 318, 199, {{63998, 1}, {63999, 2}}},         // stops at the screen's end
        {{4, 4}, 0, 200, {}},                                    // starts past the end
        {{7}, -1, 1, {{319, 7}}},                                // x + 320 y is the place
        {{4, 5}, 0, 205, {{64, 4}, {65, 5}}},                    // a 16-bit place: 65600 is 64
        {{1, 2, 3, 4}, 0, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},  // the span's end ends it
    };
    for (const RunCase& c : cases) {
        clear(77);
        putrun(c.x, c.y, c.list);
        std::vector<u8> expect(platform::kScreenBytes, 77);
        for (auto [off, colour] : c.expected)
            expect[off] = colour;
        EXPECT_EQ(snapshot(), expect) << "list at " << c.x << "," << c.y;
    }
}

TEST_F(BlocksTest, PutrunIgnoresTheWriteMode) {
    clear(1);
    setmode(3);
    const std::vector<i16> list = {6, -1};
    putrun(0, 0, list);
    EXPECT_EQ(px(0, 0), 6);
}

} // namespace
} // namespace coretest
