// Test fixture of the graphics core: a headless platform session in the
// graphics mode with the drawing context at its start values, and helpers
// to read and fill the screen.
#pragma once

#include "core/core.h"
#include "platform/display.h"
#include "platform/session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace coretest {

using luminar::i16;
using luminar::u16;
using luminar::u8;

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        ASSERT_TRUE(platform::set_graphics_mode());
        luminar::reset_drawinfo();
        ASSERT_NE(platform::screen(), nullptr);
    }
    void TearDown() override { platform::stop(); }

    static u8* scr() { return platform::screen(); }
    static u8 px(int x, int y) { return scr()[x + 320 * y]; }
    static void clear(u8 c = 0) { std::memset(scr(), c, platform::kScreenBytes); }
    static std::vector<u8> snapshot() { return {scr(), scr() + platform::kScreenBytes}; }
    // Fills the screen with random bytes from gen.
    static void randomize(std::mt19937& gen) {
        for (int i = 0; i < platform::kScreenBytes; ++i)
            scr()[i] = static_cast<u8>(gen());
    }
    // The positions where the screen differs from before.
    static std::vector<std::pair<int, int>> changed(const std::vector<u8>& before) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < platform::kScreenBytes; ++i)
            if (scr()[i] != before[i]) out.emplace_back(i % 320, i / 320);
        return out;
    }
};

// An image block in a 16-bit array: width * 8, height, then the pixels.
inline std::vector<i16> make_block(int w, int h, const std::vector<u8>& pixels) {
    std::vector<i16> a(2 + (static_cast<std::size_t>(w) * h + 1) / 2, 0);
    a[0] = static_cast<i16>(w * 8);
    a[1] = static_cast<i16>(h);
    std::memcpy(reinterpret_cast<u8*>(a.data()) + 4, pixels.data(), pixels.size());
    return a;
}

// A w x h block whose pixel (c, r) is f(c, r).
template <class F> std::vector<i16> make_block(int w, int h, F f) {
    std::vector<u8> p;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            p.push_back(static_cast<u8>(f(c, r)));
    return make_block(w, h, p);
}

} // namespace coretest
