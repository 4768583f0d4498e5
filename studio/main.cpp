// LUMINAR Studio: the program's entry. Parses the platform options, starts
// the window (or the headless backend) and runs the studio.
#include <iostream>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/session.h"
#include "studio/keymap.h"
#include "studio/studio.h"

int main(int argc, char** argv) {
    platform::ParsedOptions parsed;
    try {
        // parse_options reports a bad option by throwing std::invalid_argument; that ends with
        // status 2, apart from the status 1 used for platform failures.
        parsed = platform::parse_options(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "luminar-studio: " << e.what() << "\n"
                  << "Try 'luminar-studio --help'.\n";
        return 2;
    }
    if (parsed.help) {
        std::cout << platform::options_help("luminar-studio")
                  << "\nLUMINAR Studio: a 320 x 200 x 256 paint, sprite and layout studio.\n"
                     "Keys in the studio:\n"
                  << studio::keymap_text();
        return 0;
    }
    if (parsed.version) {
        std::cout << "LUMINAR Studio 1.00\n";
        return 0;
    }

    // The title is set after parsing, so it replaces any title the options carried.
    parsed.options.title = "LUMINAR Studio";
    try {
        platform::start(parsed.options);
        studio::Studio s;
        s.run();
        platform::stop();
        // On a normal end the exit status is whatever report_output_error returns for the
        // program's output.
        return platform::report_output_error("luminar-studio");
    } catch (const platform::QuitRequested&) {
        platform::stop();
        return platform::report_output_error("luminar-studio");
    } catch (const platform::PlatformError& e) {
        platform::stop();
        std::cerr << "luminar-studio: " << e.what() << "\n";
        // Its result is not used here; a platform error always exits with status 1.
        platform::report_output_error("luminar-studio");
        return 1;
    }
}
