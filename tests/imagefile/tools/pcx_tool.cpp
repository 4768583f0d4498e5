// pcx_tool: saves and loads PCX files with the library in a headless
// session, for checks against other PCX implementations.
//
//   pcx_tool save FILE DUMP   draws a test picture, savepcx(FILE)
//   pcx_tool load FILE DUMP   clears the screen to colour 0, loadpcx(FILE)
//
// Both then write DUMP: the 64,000 screen bytes followed by the 768 bytes
// of the colour table (6-bit values).
#include "core/core.h"
#include "devices/devices.h"
#include "imagefile/pcx.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/session.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

// A picture with long runs, short runs, single pixels and colours of
// C0h and above, and a palette that uses all 6-bit values.
void draw_test_picture() {
    std::uint8_t* s = platform::screen();
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            std::uint8_t c;
            if (y < 40)
                c = static_cast<std::uint8_t>(x / 5 + y); // runs of 5
            else if (y < 80)
                c = static_cast<std::uint8_t>(next()); // noise
            else if (y < 120)
                c = static_cast<std::uint8_t>(0xC0 + (x & 1)); // pairs only
            else if (y < 160)
                c = static_cast<std::uint8_t>(y); // whole-row runs
            else
                c = static_cast<std::uint8_t>(x * 255 / 319); // gradient
            s[y * 320 + x] = c;
        }
    std::string pal(768, '\0');
    for (int i = 0; i < 768; ++i)
        pal[static_cast<std::size_t>(i)] = static_cast<char>((i * 37 + i / 3) & 63);
    luminar::setpal(pal);
}

void dump(const std::string& name) {
    std::string pal(768, '\0');
    luminar::getpal(pal);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(platform::screen()), platform::kScreenBytes);
    out.write(pal.data(), static_cast<std::streamsize>(pal.size()));
    if (!out) throw platform::PlatformError("cannot write " + name);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::string(argv[1]) != "save" && std::string(argv[1]) != "load")) {
        std::fprintf(stderr, "usage: pcx_tool save|load FILE DUMP\n");
        return 2;
    }
    try {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        luminar::reset_drawinfo();
        if (std::string(argv[1]) == "save") {
            draw_test_picture();
            luminar::savepcx(argv[2]);
        } else {
            std::fill(platform::screen(), platform::screen() + platform::kScreenBytes, 0);
            luminar::loadpcx(argv[2]);
        }
        dump(argv[3]);
        platform::stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pcx_tool: %s\n", e.what());
        return 1;
    }
    return 0;
}
