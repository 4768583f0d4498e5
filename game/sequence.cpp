// The main sequence: start-up checks, assets, watches with the all-clear
// and the replay offer, the credits; and the status line.
#include <string>
#include <string_view>

#include "core/core.h"
#include "devices/devices.h"
#include "game/module.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "tools/flushkeys.h"

namespace kestrevance {

State g;

namespace {

std::function<void(const State&)> observer;

constexpr std::string_view kStatusFormat = "Impacted:### Intercepted:###";
constexpr std::string_view kBlankRow = "                                       "; // 39 spaces

} // namespace

const State& state() {
    return g;
}

void set_tick_observer(std::function<void(const State&)> f) {
    observer = std::move(f);
}

void notify_tick() {
    if (observer) observer(g);
}

void showstatus() {
    platform::locate(1, 7);
    platform::print_using(kStatusFormat, {double(g.impacted), double(g.intercepted)}, false);
}

void showfinal() {
    platform::locate(2, 7);
    platform::print_using(kStatusFormat, {double(g.impacted), double(g.intercepted)}, false);
}

bool allclear() {
    platform::locate(1, 1);
    platform::print(kBlankRow, false);
    platform::locate(1, 1);
    platform::print(" All clear...      Click to continue...");
    showfinal();
    platform::play(g.siren);
    luminar::mwait();
    platform::play(g.siren);
    luminar::mwait();

    // Flicker until a button is pressed. The loop has no tone; it waits for
    // the display's refresh instead of spinning, which shows the same
    // flicker (the screen cannot show faster changes) without burning a core.
    i16 x = 0, y = 0;
    do {
        platform::wait_retrace();
        for (i16 i = 0; i < 4; ++i) {
            const int c = luminar::rndint(32);
            const i16 index = static_cast<i16>(172 + i);
            luminar::setrgb(index, g.flickred[c], g.flickgreen[c], g.flickblue[c]);
        }
        luminar::mget(g.buttons, x, y);
    } while (g.buttons == 0);

    for (int i = 0; i < 2; ++i) {
        platform::locate(1, 1);
        platform::print(kBlankRow);
    }
    platform::locate(1, 1);
    platform::print(" Take another watch? Left=yes, Right=no", false);
    luminar::mwait();
    luminar::mwait();
    do {
        platform::wait_retrace();
        luminar::mget(g.buttons, x, y);
    } while (g.buttons == 0);
    luminar::mwait();
    platform::locate(1, 1);
    platform::print(kBlankRow);
    return g.buttons == 1;
}

void credits() {
    platform::cls();
    luminar::setpal(g.savedpal);

    // Each line at most 39 characters, so none wraps.
    // The banners: slashes and backslashes alternating either side of a hyphen.
    std::string banner1, banner2;
    for (int i = 0; i < 19; ++i)
        banner1 += i % 2 == 0 ? '/' : '\\';
    banner1 += '-';
    for (int i = 0; i < 19; ++i)
        banner1 += i % 2 == 0 ? '\\' : '/';
    for (char c : banner1)
        banner2 += c == '/' ? '\\' : (c == '\\' ? '/' : c);

    platform::color(2);
    platform::print("");
    platform::print("             Kestrevance  ");
    platform::print("            Version# 1.00");
    platform::print("      A game by the Kestrevance team");
    platform::print("   Free to play, to share and to study");
    platform::print("---------------------------------------");
    platform::print(" Thank's for playing:    Kestrevance !");
    platform::print("---------------------------------------");
    platform::print("   Built with C++20 and SDL2 upon ...");
    platform::print(banner1);
    platform::color(10);
    platform::print(" LUMINAR: A 256 COLOR GRAPHICS LIBRARY");
    platform::print("      by the Kestrevance team");
    platform::color(2);
    platform::print(banner2);
    platform::print("  Please direct comments, suggestions,");
    platform::print("   questions, and especially funds to");
    platform::color(6);
    platform::print("            --------------");
    platform::print("         The Kestrevance team");
    platform::print("     No postal address: please");
    platform::print("     write to us online instead");
    platform::print("         --------------------");
    platform::print("   Telephone: none");
    platform::print("   Online: the project's repository");
    platform::print("   and its issue tracker");

    // A key pressed while the lines were printed does not count.
    luminar::flushkeys();
    while (platform::inkey().empty())
        platform::wait_retrace();
    platform::set_text_mode();
}

Ending run(const std::string& sheet_path) {
    g = State{};

    // The only error the game catches: the mode switch.
    if (!platform::set_graphics_mode()) {
        platform::cls();
        platform::print("Kestrevance requires MCGA or VGA to operate.");
        return Ending::no_vga;
    }
    i16 mousestatus = 0, mousebuttons = 0;
    luminar::mreset(mousestatus, mousebuttons);
    if (mousestatus == 0 || mousebuttons < 2) {
        platform::cls();
        platform::print("Kestrevance requires 2 button mouse.");
        platform::print("Please install mouse/driver combination and re-execute.");
        return Ending::no_mouse;
    }

    prepare_assets(sheet_path);
    for (;;) {
        watch();
        if (g.quitflag) break;
        if (!allclear()) break;
    }
    credits();
    return Ending::finished;
}

} // namespace kestrevance
