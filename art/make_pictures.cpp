// Draws the pictures of the write modes for docs/getting-started.md: one
// picture per pattern source (none, mono pattern, colour tile, big tile),
// each showing the same source block put with the eight operations over
// the same striped backdrop. Writes writemodes-*.png into the folder given,
// or with --check compares the pictures in it with the ones it draws
// (pixel for pixel; exit status 1 and the names of those that differ).
//
//   make_pictures OUTDIR
//   make_pictures --check DIR
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "art/png.h"
#include "luminar.h"

namespace {

using luminar::i16;
using luminar::u8;

constexpr i16 kFgd = 14; // yellow: the context's foreground colour
constexpr i16 kBkg = 4;  // red: the context's background colour
constexpr i16 kPanel = 8; // dark grey around the panels

const char* const kOpNames[8] = {"replace", "and",    "or",      "xor",
                                 "skip 0",  "skip bk", "stencil", "onto fg"};

// The source block, 40 x 40: a ring of colour 0 outside, a ring of the
// background colour, a cyan disc with a magenta square in it.
std::vector<i16> make_source() {
    luminar::rectangle(0, 0, 39, 39, 0, 0, 2);
    luminar::fillellipse(19, 19, 18, 18, kBkg, kBkg, 2, {});
    luminar::fillellipse(19, 19, 12, 12, 11, 11, 2, {});
    luminar::rectangle(14, 14, 24, 24, 13, 13, 2);
    std::vector<i16> block(platform::block_words(40, 40));
    platform::capture(0, 0, 39, 39, block);
    return block;
}

// The pattern stores: diagonal stripes as mono pattern 1, a 2 x 2 checker
// of four hues as colour tile 0, a diamond of greys as the big tile.
void load_patterns() {
    const std::array<u8, 8> stripes = {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};
    luminar::loadpat(1, stripes);
    std::array<u8, 64> tile{};
    const u8 hues[4] = {40, 64, 88, 112};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tile[y * 8 + x] = hues[(x / 2 + y / 2) % 4];
    luminar::loadtile(0, tile);
    std::array<u8, 256> big{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int d = std::abs(x - 8) + std::abs(y - 8);
            big[y * 16 + x] = static_cast<u8>(16 + std::min(15, d));
        }
    luminar::loadbigtile(big);
}

// One panel of 80 x 100 at (x, y) on dark grey: the mode and operation on
// two text rows, a backdrop of stripes in colours 0, the foreground, green and the
// background, and the block put in the mode.
void draw_panel(int x, int y, i16 mode, const std::vector<i16>& block) {
    luminar::setmode(0);
    luminar::setfgd(15);
    luminar::setbkg(kPanel);
    luminar::gprt(y / 8 + 1, x / 8 + 1, "mode " + std::to_string(mode));
    luminar::gprt(y / 8 + 2, x / 8 + 1, kOpNames[mode & 7]);
    const i16 stripes[4] = {0, kFgd, 2, kBkg};
    for (int s = 0; s < 4; ++s)
        luminar::rectangle(x + 8 + 16 * s, y + 24, x + 8 + 16 * s + 15, y + 91, stripes[s], 0, 2);
    luminar::setfgd(kFgd);
    luminar::setbkg(kBkg);
    luminar::setmode(mode);
    luminar::gput(static_cast<i16>(x + 20), static_cast<i16>(y + 38), 65535, 65535, block);
    luminar::setmode(0);
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: make_pictures OUTDIR | make_pictures --check DIR\n";
        return 2;
    }
    const std::string dir = argv[argc - 1];
    int differ = 0;
    struct Source {
        const char* file;
        i16 bits; // the pattern source in bits 3..4 of the mode
    };
    const Source sources[] = {{"writemodes-plain.png", 0},
                              {"writemodes-pattern.png", 8},
                              {"writemodes-tile.png", 16},
                              {"writemodes-bigtile.png", 24}};
    try {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        if (!platform::set_graphics_mode()) throw platform::PlatformError("no graphics mode");
        luminar::reset_drawinfo();
        const std::vector<i16> block = make_source();
        load_patterns();
        for (const Source& s : sources) {
            luminar::selpat(1);
            luminar::seltile(0);
            luminar::rectangle(0, 0, 319, 199, kPanel, 0, 2);
            for (int op = 0; op < 8; ++op)
                draw_panel(80 * (op % 4), 100 * (op / 4), static_cast<i16>(s.bits + op), block);
            const art::Picture drawn = art::scaled(art::grab_screen(0, 0, 320, 200), 2);
            const std::string name = dir + "/" + s.file;
            if (!check) {
                art::write_png(name, drawn);
                continue;
            }
            const auto committed = art::read_png(name);
            if (!committed || committed->width != drawn.width ||
                committed->height != drawn.height || committed->rgba != drawn.rgba) {
                std::cerr << name << " is not what make_pictures draws\n";
                ++differ;
            }
        }
        platform::stop();
    } catch (const std::exception& e) {
        std::cerr << "make_pictures: " << e.what() << "\n";
        return 1;
    }
    return differ == 0 ? 0 : 1;
}
