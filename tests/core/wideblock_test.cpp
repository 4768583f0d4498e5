// Blocks as wide as the screen, drawn from column 0 in one piece, against
// the per-pixel model in all 32 write modes: whole rows, cut rows, cut
// heights and blocks whose data ends early.
#include "core_fixture.h"
#include "reference.h"

#include <algorithm>
#include <vector>

namespace coretest {
namespace {

using namespace luminar;

TEST_F(CoreTest, FullWidthBlocksMatchThePerPixelModelInEveryMode) {
    struct Case {
        int w, h, x, y;
        unsigned maxw, maxh;
        int drop_words; // words missing from the end of the block
    };
    const Case cases[] = {
        {320, 200, 0, 0, 65535, 65535, 0},   // the whole screen
        {320, 37, 0, 81, 65535, 65535, 0},   // a band of rows
        {320, 60, 0, 170, 65535, 65535, 0},  // cut at the bottom
        {320, 50, 0, 10, 65535, 20, 0},      // height cut by maxh
        {320, 50, 0, 10, 319, 65535, 0},     // width cut by maxw: row by row
        {320, 30, 5, 10, 65535, 65535, 0},   // moved right: cut on the right
        {321, 30, 0, 10, 65535, 65535, 0},   // wider than the screen
        {320, 40, 0, 20, 65535, 65535, 1000}, // data ends inside a row
        {320, 40, 0, 20, 65535, 65535, 1280}, // data ends at a row's end
    };
    std::mt19937 gen(77);
    u8* const scr = CoreTest::scr();
    for (int m = 0; m < 32; ++m) {
        for (const Case& c : cases) {
            luminar::reset_drawinfo();
            RefState st;
            st.f = static_cast<u8>(gen());
            st.b = static_cast<u8>(gen());
            for (auto& v : st.pat)
                v = static_cast<u8>(gen());
            for (auto& v : st.tile)
                v = static_cast<u8>(gen() % 3 == 0 ? st.b : gen());
            for (auto& v : st.big)
                v = static_cast<u8>(gen() % 3 == 0 ? st.f : gen());
            st.mode = m;
            loadpat(3, st.pat);
            loadtile(1, st.tile);
            loadbigtile(st.big);
            setfgd(st.f);
            setbkg(st.b);
            setmode(static_cast<i16>(m));
            for (int i = 0; i < platform::kScreenBytes; ++i)
                scr[i] = static_cast<u8>(gen() % 4 == 0 ? st.f : gen());
            std::vector<u8> model(scr, scr + platform::kScreenBytes);
            std::vector<u8> pixels(static_cast<std::size_t>(c.w) * c.h);
            for (auto& p : pixels)
                p = static_cast<u8>(gen() % 4 == 0 ? st.b : gen() % 5 == 0 ? 0 : gen());
            auto block = make_block(c.w, c.h, pixels);
            block.resize(block.size() - static_cast<std::size_t>(c.drop_words));
            gput(static_cast<i16>(c.x), static_cast<i16>(c.y), static_cast<u16>(c.maxw),
                 static_cast<u16>(c.maxh), block);
            // The model draws what the shortened block still holds: whole
            // rows, then the part of the row it ends in.
            const std::size_t avail = (block.size() - 2) * 2;
            const int rows = static_cast<int>(avail / c.w);
            ref_gput(st, model.data(), c.x, c.y, c.maxw, static_cast<unsigned>(std::min<long>(c.maxh, rows)),
                     c.w, rows, pixels.data());
            if (rows < c.h && static_cast<unsigned>(rows) < c.maxh && c.y + rows < 200) {
                const std::size_t part = avail - static_cast<std::size_t>(rows) * c.w;
                for (std::size_t i = 0; i < part; ++i)
                    ref_pixel(st, model.data(), static_cast<int>((c.x + i) % 320),
                              c.y + rows + static_cast<int>((c.x + i) / 320),
                              pixels[static_cast<std::size_t>(rows) * c.w + i]);
            }
            for (int i = 0; i < platform::kScreenBytes; ++i)
                ASSERT_EQ(int(scr[i]), int(model[i]))
                    << "mode " << m << ", block " << c.w << "x" << c.h << " at " << c.x << ","
                    << c.y << ": pixel " << i % 320 << "," << i / 320;
        }
    }
}

} // namespace
} // namespace coretest
