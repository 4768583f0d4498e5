// make_sheet: draws Kestrevance's sprite sheet with the library, headless,
// and writes it as a PCX file (default kestrvnc.pcx).
//
//   make_sheet [FILE]
#include <iostream>
#include <string>

#include "game/sheet_art.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/session.h"

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "kestrvnc.pcx";
    try {
        platform::Options options;
        options.headless = true;
        platform::start(options);
        if (!platform::set_graphics_mode())
            throw platform::PlatformError("no 320 x 200 x 256 mode");
        kestrevance::write_sheet(path);
        platform::stop();
    } catch (const platform::PlatformError& e) {
        platform::stop();
        std::cerr << "make_sheet: " << e.what() << "\n";
        return 1;
    }
    std::cout << "wrote " << path << "\n";
    return 0;
}
