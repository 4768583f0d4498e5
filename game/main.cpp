// Kestrevance: the program's entry. Parses the platform options, starts
// the window (or the headless backend) and plays the game.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "core/version.h"
#include "game/game.h"
#include "game/sheet_check.h"
#include "platform/errors.h"
#include "platform/session.h"

namespace {

// The sprite sheet is read from the current directory. When it is not
// there, the one next to the program is used, so that the game also
// starts from another directory, then the one in the installed data
// folder; only when none exists does the game run without its sprites, as
// it always has.
std::string sheet_path(const char* argv0) {
    const std::string name = "kestrvnc.pcx";
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) return name;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    const std::filesystem::path beside = exe.parent_path() / name;
    if (!ec && std::filesystem::is_regular_file(beside, ec)) return beside.string();
#ifdef KESTREVANCE_DATA_FROM_BIN
    // An installed game keeps its sheet in its data folder (share/kestrevance).
    const std::filesystem::path installed = exe.parent_path() / KESTREVANCE_DATA_FROM_BIN / name;
    if (std::filesystem::is_regular_file(installed, ec)) return installed.lexically_normal().string();
#endif
    return name;
}

} // namespace

int main(int argc, char** argv) {
    platform::ParsedOptions parsed;
    try {
        parsed = platform::parse_options(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "kestrevance: " << e.what() << "\n"
                  << "Try 'kestrevance --help'.\n";
        return 2;
    }
    if (parsed.help) {
        std::cout << platform::options_help("kestrevance")
                  << "\nIn the game: left or right button launches an interceptor from the left\n"
                     "or right launcher, a second click detonates it; S switches the sound\n"
                     "effects, 1..8 set the missiles' speed, Esc ends the watch.\n"
                     "In the window: P pauses (and so does leaving the window, unless\n"
                     "--no-focus-pause), + and - set the volume.\n";
        return 0;
    }
    if (parsed.version) {
        std::cout << "Kestrevance 1.00 (LUMINAR " << luminar::version() << ")\n";
        return 0;
    }

    // P pauses the game, + and - set its volume (in the window).
    parsed.options.player_keys = true;
    const std::string sheet = sheet_path(argc > 0 ? argv[0] : "");
    if (const std::string problem = kestrevance::sheet_problem(sheet); !problem.empty())
        std::cerr << "kestrevance: warning: the sprite sheet " << sheet << " " << problem
                  << "; the game goes on without its pictures\n";
    try {
        platform::start(parsed.options);
        const kestrevance::Ending end = kestrevance::run(sheet);
        platform::stop();
        if (platform::report_output_error("kestrevance")) return 1;
        switch (end) {
        case kestrevance::Ending::finished:
            return 0;
        case kestrevance::Ending::no_vga:
            std::cerr << "Kestrevance requires MCGA or VGA to operate.\n";
            return 1;
        case kestrevance::Ending::no_mouse:
            std::cerr << "Kestrevance requires 2 button mouse.\n"
                         "Please install mouse/driver combination and re-execute.\n";
            return 1;
        }
    } catch (const platform::QuitRequested&) {
        platform::stop();
        return platform::report_output_error("kestrevance");
    } catch (const platform::PlatformError& e) {
        platform::stop();
        std::cerr << "kestrevance: " << e.what() << "\n";
        platform::report_output_error("kestrevance");
        return 1;
    }
    return 0;
}
