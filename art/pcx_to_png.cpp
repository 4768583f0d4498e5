// Converts 256-colour PCX files of the screen's size to PNG files, through
// the library's own reader: pcx_to_png IN.pcx OUT.png [SCALE]
#include <iostream>
#include <string>

#include "art/png.h"
#include "luminar.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: pcx_to_png IN.pcx OUT.png [SCALE]\n";
        return 2;
    }
    const int scale = argc == 4 ? std::atoi(argv[3]) : 1;
    if (scale < 1 || scale > 8) {
        std::cerr << "pcx_to_png: SCALE is 1..8\n";
        return 2;
    }
    try {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        platform::set_graphics_mode();
        if (!platform::InputFile::try_open(argv[1])) throw platform::PlatformError(std::string("cannot open ") + argv[1]);
        luminar::loadpcx(argv[1]);
        art::write_png(argv[2], art::scaled(art::grab_screen(0, 0, 320, 200), scale));
        platform::stop();
    } catch (const std::exception& e) {
        std::cerr << "pcx_to_png: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
