// hello: the smallest LUMINAR program. Starts the platform, sets the
// 320 x 200 x 256 mode, draws pixels, a line and text, and waits for a key.
//
//   hello [--headless] [--script FILE] [--scale N] ...   (--help lists them)
#include <luminar/luminar.h>

#include <iostream>

int main(int argc, char** argv) {
    // The platform's common options: window scale, headless runs, input
    // scripts, traces. A bad option is a usage error.
    platform::ParsedOptions parsed;
    try {
        parsed = platform::parse_options(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "hello: " << e.what() << "\n";
        return 2;
    }
    if (parsed.help || parsed.version) {
        std::cout << (parsed.help ? platform::options_help("hello")
                                  : std::string("hello (LUMINAR ") + luminar::version() + ")\n");
        return 0;
    }
    parsed.options.title = "LUMINAR hello";

    try {
        platform::start(parsed.options); // a window, or the headless backend
        if (!platform::set_graphics_mode()) {
            platform::stop();
            std::cerr << "hello: no 320 x 200 x 256 mode\n";
            return 1;
        }

        // Pixels: a row of the first 64 colours of the start palette.
        for (int c = 0; c < 64; ++c)
            luminar::gpset(static_cast<luminar::i16>(128 + c), 60, static_cast<luminar::i16>(c));
        // A line in colour 14 (yellow), end points included.
        luminar::gline(40, 150, 280, 150, 14);
        // Text: the built-in 8 x 8 font at text cell row 5, column 15 ...
        luminar::gprt(5, 15, "Hello, LUMINAR!");
        // ... and one glyph of it at 4 x 4 scale, in colour 12 on colour 0.
        luminar::setfgd(12);
        luminar::setfont(0, 4, 4);
        luminar::gchar(144, 90, 'L');
        luminar::setfont(0, 1, 1);
        luminar::setfgd(15);
        luminar::gprt(23, 13, "Press any key");

        // Wait for a key: inkey never waits, so poll once a refresh.
        while (platform::inkey().empty()) platform::wait_retrace();

        platform::set_text_mode();
        platform::stop();
    } catch (const platform::QuitRequested&) { // the window was closed
        platform::stop();
    } catch (const platform::PlatformError& e) {
        platform::stop();
        std::cerr << "hello: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
