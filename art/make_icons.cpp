// Draws the programs' icons with the library: the game's from its sprite
// sheet, the studio's with the shape and fill routines. Writes
// kestrevance-N.png and luminar-studio-N.png (N = 48 and 96 pixels square)
// into the folder given.
//
//   make_icons SHEET.pcx OUTDIR
#include <iostream>
#include <string>

#include "art/png.h"
#include "luminar.h"

namespace {

constexpr int kIcon = 24; // drawn at 24 x 24, written at 2x and 4x

// The game: a building under a falling missile with an interceptor's
// burst beside it, cut from the sheet and put together on colour 0.
void draw_game_icon(const std::string& sheet) {
    luminar::loadpcx(sheet);
    std::vector<std::int16_t> building(platform::block_words(16, 16));
    std::vector<std::int16_t> burst(platform::block_words(16, 16));
    platform::capture(1, 1, 16, 16, building);    // b1
    platform::capture(289, 1, 304, 16, burst);    // e4
    luminar::rectangle(0, 0, kIcon - 1, kIcon - 1, 0, 0, 2);
    luminar::setmode(4); // colour 0 of the sprites is transparent
    luminar::gput(4, 8, 65535, 65535, building);
    luminar::gput(8, 0, 65535, 65535, burst);
    luminar::setmode(0);
}

// The studio: a radial gradient disc, a rounded frame and a brush stroke.
void draw_studio_icon() {
    luminar::reset_drawinfo();
    luminar::rectangle(0, 0, kIcon - 1, kIcon - 1, 0, 0, 2);
    luminar::roundrect(0, 0, kIcon - 1, kIcon - 1, 4, 4, 15, 23, 3);
    luminar::fillinfo radial;
    radial.filltype = -1;
    radial.direction = 1;
    luminar::fillellipse(11, 11, 7, 7, 40, 47, 2, radial);
    luminar::gline(4, 19, 19, 4, 14);
    luminar::gline(5, 19, 19, 5, 14);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_icons SHEET.pcx OUTDIR\n";
        return 2;
    }
    const std::string dir = argv[2];
    try {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        if (!platform::set_graphics_mode()) throw platform::PlatformError("no graphics mode");
        draw_game_icon(argv[1]);
        const art::Picture game = art::grab_screen(0, 0, kIcon, kIcon, 0);
        draw_studio_icon();
        const art::Picture studio = art::grab_screen(0, 0, kIcon, kIcon, 0);
        for (int n : {2, 4}) {
            const std::string size = std::to_string(kIcon * n);
            art::write_png(dir + "/kestrevance-" + size + ".png", art::scaled(game, n));
            art::write_png(dir + "/luminar-studio-" + size + ".png", art::scaled(studio, n));
        }
        platform::stop();
    } catch (const std::exception& e) {
        std::cerr << "make_icons: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
