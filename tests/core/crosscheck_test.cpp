// The fast drawing loops against the per-pixel model, over random screens,
// colours, patterns and coordinates, in all 32 write modes.
#include "core_fixture.h"
#include "reference.h"

#include <array>
#include <vector>

namespace coretest {
namespace {

using namespace luminar;

class CrossCheckTest : public CoreTest {
  protected:
    std::mt19937 gen{2024};
    RefState st;
    std::vector<u8> model;

    u8 byte() { return static_cast<u8>(gen()); }
    // A colour that often equals b, f or 0, so that every test of the
    // operations goes both ways.
    u8 colour() {
        switch (gen() % 4) {
        case 0:
            return st.b;
        case 1:
            return st.f;
        case 2:
            return 0;
        default:
            return byte();
        }
    }
    int coord(int limit) { return static_cast<int>(gen() % (limit + 40)) - 20; }

    // New random screen, colours and pattern stores, the same in the library
    // and the model; write mode m.
    void scramble(int m) {
        randomize(gen);
        // A few runs of f and b on the screen for operation 7 to find.
        st.f = byte();
        st.b = byte();
        for (int i = 0; i < 4000; ++i)
            scr()[gen() % platform::kScreenBytes] = (i & 1) ? st.f : st.b;
        for (auto& v : st.pat)
            v = byte();
        for (auto& v : st.tile)
            v = colour();
        for (auto& v : st.big)
            v = colour();
        st.mode = m;
        const i16 n = static_cast<i16>(gen() % 32);
        loadpat(n, st.pat);
        loadtile(static_cast<i16>(gen() % 4), st.tile);
        loadbigtile(st.big);
        setfgd(st.f);
        setbkg(st.b);
        setmode(static_cast<i16>(m));
        model = snapshot();
    }
    void expect_same(const char* what, int m) {
        for (int i = 0; i < platform::kScreenBytes; ++i)
            ASSERT_EQ(int(scr()[i]), int(model[i]))
                << what << " in mode " << m << " at " << i % 320 << "," << i / 320;
    }
};

TEST_F(CrossCheckTest, Gpset) {
    for (int m = 0; m < 32; ++m) {
        scramble(m);
        for (int i = 0; i < 300; ++i) {
            const int x = coord(320), y = coord(200);
            const u8 c = colour();
            gpset(static_cast<i16>(x), static_cast<i16>(y), c);
            int fx = x, fy = y;
            ref_fit(fx, fy);
            ref_pixel(st, model.data(), fx, fy, c);
        }
        expect_same("gpset", m);
    }
}

TEST_F(CrossCheckTest, Gline) {
    for (int m = 0; m < 32; ++m) {
        scramble(m);
        for (int i = 0; i < 200; ++i) {
            int x1 = coord(320), y1 = coord(200), x2 = coord(320), y2 = coord(200);
            if (i % 4 == 0)
                y2 = y1; // horizontal
            else if (i % 4 == 1)
                x2 = x1; // vertical
            const u8 c = colour();
            gline(static_cast<i16>(x1), static_cast<i16>(y1), static_cast<i16>(x2),
                  static_cast<i16>(y2), c);
            ref_gline(st, model.data(), x1, y1, x2, y2, c);
        }
        expect_same("gline", m);
    }
}

TEST_F(CrossCheckTest, Gput) {
    for (int m = 0; m < 32; ++m) {
        scramble(m);
        for (int i = 0; i < 60; ++i) {
            const int w = 1 + static_cast<int>(gen() % 40), h = 1 + static_cast<int>(gen() % 40);
            std::vector<u8> pixels(static_cast<std::size_t>(w * h));
            for (auto& p : pixels)
                p = colour();
            const auto block = make_block(w, h, pixels);
            const unsigned maxw = gen() % 3 == 0 ? gen() % 50 : 65535;
            const unsigned maxh = gen() % 3 == 0 ? gen() % 50 : 65535;
            const int x = coord(320), y = coord(200);
            gput(static_cast<i16>(x), static_cast<i16>(y), static_cast<u16>(maxw),
                 static_cast<u16>(maxh), block);
            ref_gput(st, model.data(), x, y, maxw, maxh, w, h, pixels.data());
        }
        expect_same("gput", m);
    }
}

} // namespace
} // namespace coretest
