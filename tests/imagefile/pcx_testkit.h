// Test kit for the PCX reader and writer: a headless session per test, a
// scratch folder, a small PCX file builder and screen/palette helpers.
#pragma once

#include "core/core.h"
#include "platform/display.h"
#include "platform/session.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace pcxtest {

using Bytes = std::vector<std::uint8_t>;
using Palette = std::array<std::uint8_t, 768>;

inline std::string to_string(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Builds a PCX file from its fields. Geometry fields are taken as they are
// (no checks), so broken headers are as easy to make as good ones.
struct PcxBuilder {
    std::uint8_t manufacturer = 10, version = 5, encoding = 1, bits = 8, planes = 1;
    int xmin = 0, ymin = 0, xmax = 319, ymax = 199, bytes_per_line = 320;
    Bytes data;          // the compressed lines
    bool trailer = true; // append the palette trailer
    std::uint8_t marker = 12;
    Palette palette{}; // 8-bit values as they stand in the file

    PcxBuilder& size(int w, int h, int bpl) {
        xmin = 0;
        ymin = 0;
        xmax = w - 1;
        ymax = h - 1;
        bytes_per_line = bpl;
        return *this;
    }

    Bytes bytes() const {
        Bytes f(128, 0);
        auto put16 = [&f](std::size_t at, int v) {
            f[at] = static_cast<std::uint8_t>(v & 0xFF);
            f[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        };
        f[0] = manufacturer;
        f[1] = version;
        f[2] = encoding;
        f[3] = bits;
        put16(4, xmin);
        put16(6, ymin);
        put16(8, xmax);
        put16(10, ymax);
        put16(12, 320);
        put16(14, 200);
        f[65] = planes;
        put16(66, bytes_per_line);
        // Room for everything first (also keeps GCC 12's bounds warning quiet).
        f.reserve(f.size() + data.size() + 1 + palette.size());
        f.insert(f.end(), data.begin(), data.end());
        if (trailer) {
            f.push_back(marker);
            f.insert(f.end(), palette.begin(), palette.end());
        }
        return f;
    }
};

// Encodes pixels the plainest valid way: every pixel as the pair (C1h, c).
inline Bytes pairs(const Bytes& pixels) {
    Bytes out;
    out.reserve(pixels.size() * 2);
    for (const auto p : pixels) {
        out.push_back(0xC1);
        out.push_back(p);
    }
    return out;
}

// An 8-bit palette that uses the whole range, including the values whose
// division by 4 is easy to get wrong (3 -> 0, 4 -> 1, 255 -> 63).
inline Palette trailer_palette() {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<std::uint8_t>(i);
        p[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
        p[3 * i + 2] = static_cast<std::uint8_t>((i * 7 + 3) & 255);
    }
    return p;
}

inline Palette divided_by_4(const Palette& p) {
    Palette q{};
    for (std::size_t i = 0; i < q.size(); ++i)
        q[i] = p[i] / 4;
    return q;
}

inline Bytes screen_copy() {
    const std::uint8_t* s = platform::screen();
    return Bytes(s, s + platform::kScreenBytes);
}

inline Palette dac_copy() {
    Palette p{};
    platform::dac_read(0, p);
    return p;
}

inline void set_dac(const Palette& p) {
    platform::dac_write(0, p);
}

// A 6-bit palette unlike any the tests load.
inline Palette start_palette() {
    Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>((i * 5 + 1) & 63);
    return p;
}

// Fills the screen with a pattern that no test image uses in that layout.
inline void fill_screen_pattern() {
    std::uint8_t* s = platform::screen();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            s[y * 320 + x] = static_cast<std::uint8_t>(x * 7 + y * 13 + 1);
}

// Writes a new file: rewriting one in place would make some file systems
// flush it to disk on close, which slows the many-file tests down.
inline void write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh headless session and an empty scratch folder for every test.
class HeadlessPcxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        luminar::reset_drawinfo();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string tag = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : tag)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("luminar_pcx_" + std::to_string(::getpid()) + "_" + tag);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        set_dac(start_palette());
        fill_screen_pattern();
    }
    void TearDown() override {
        platform::stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Writes bytes to a file in the scratch folder and returns its name.
    std::string file(const std::string& name, const Bytes& bytes) const {
        write_file(dir_ / name, bytes);
        return path(name);
    }

    std::filesystem::path dir_;
};

} // namespace pcxtest
