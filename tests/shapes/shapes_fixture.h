// A headless session per test, a cleared screen and the drawing context at
// its start values, with small helpers to read and count screen pixels.
#pragma once

#include "core/core.h"
#include "platform/display.h"
#include "platform/session.h"
#include "shapes/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace shapetest {

using luminar::i16;

class ShapesTest : public ::testing::Test {
  protected:
    void SetUp() override { startsession(""); }
    void TearDown() override { platform::stop(); }

    static void startsession(const std::string& script) {
        platform::Options o;
        o.headless = true;
        o.script_text = script;
        platform::start(o);
        luminar::reset_drawinfo();
        std::fill_n(platform::screen(), platform::kScreenBytes, std::uint8_t{0});
    }

    static std::uint8_t px(int x, int y) { return platform::screen()[x + 320 * y]; }
    static void setpx(int x, int y, int c) {
        platform::screen()[x + 320 * y] = static_cast<std::uint8_t>(c);
    }
    static void clear(int c) {
        std::fill_n(platform::screen(), platform::kScreenBytes, static_cast<std::uint8_t>(c));
    }
    static std::vector<std::uint8_t> snapshot() {
        return {platform::screen(), platform::screen() + platform::kScreenBytes};
    }
    // Pixels of colour c in the rectangle (x0, y0)-(x1, y1) inclusive.
    static int countin(int x0, int y0, int x1, int y1, int c) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += px(x, y) == c;
        return n;
    }
    static int countall(int c) { return countin(0, 0, 319, 199, c); }
    // Trace lines that contain text.
    static std::vector<std::string> traced(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& l : platform::trace_lines())
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
    // The tones traced so far as (hz, ticks), from lines "T tone HZ TICKS".
    static std::vector<std::pair<double, double>> tones() {
        std::vector<std::pair<double, double>> out;
        for (const auto& l : platform::trace_lines()) {
            const auto at = l.find(" tone ");
            if (at == std::string::npos) continue;
            double hz = 0, ticks = 0;
            if (std::sscanf(l.c_str() + at, " tone %lf %lf", &hz, &ticks) == 2)
                out.emplace_back(hz, ticks);
        }
        return out;
    }
    // True when the tones traced are exactly the error buzz: 50 Hz for one
    // tick, then 2000 Hz for one tick.
    static bool buzzedonce() {
        const auto t = tones();
        return t.size() == 2 && t[0] == std::pair(50.0, 1.0) && t[1] == std::pair(2000.0, 1.0);
    }
};

} // namespace shapetest
