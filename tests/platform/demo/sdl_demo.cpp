// Shows the window backend at work: colour bars through the start palette,
// console text, the mouse cursor, a tune and 91 paced one-tick tones (their
// real duration is printed: about 5 s). Ends after the tones, on Esc, or
// when the window is closed. Takes the common options (--scale, --mute, ...).
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"
#include "platform/sound.h"

// With --interactive (first argument), no tones: a busy loop that only
// polls prints every key and every change of the mouse on the console until
// Esc, which shows that the window keeps up without any waits.
void interactive() {
    std::int16_t ob = -1, ox = -1, oy = -1;
    while (true) {
        std::int16_t b = 0, x = 0, y = 0;
        platform::mouse_state(b, x, y);
        if (b != ob || x != ox || y != oy) {
            platform::locate(25, 1);
            platform::print_using("mouse ### ### # ", {double(x / 2), double(y), double(b)}, false);
            ob = b, ox = x, oy = y;
        }
        std::string k = platform::inkey();
        if (k == "\x1b") return;
        if (!k.empty()) {
            platform::locate(24, 1);
            if (k.size() == 2)
                platform::print_using("scan code ###  ", {double(static_cast<unsigned char>(k[1]))},
                                      false);
            else
                platform::print("key '" + k + "' " + platform::number_form(k[0]) + "   ", false);
        }
    }
}

int main(int argc, char** argv) {
    platform::ParsedOptions p;
    bool inter = argc > 1 && std::strcmp(argv[1], "--interactive") == 0;
    if (inter) {
        --argc;
        ++argv;
    }
    try {
        p = platform::parse_options(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    if (p.help) {
        std::fputs(platform::options_help("sdl_demo").c_str(), stdout);
        return 0;
    }
    p.options.title = "Platform demo";
    try {
        platform::start(p.options);
        platform::set_graphics_mode();
        std::uint8_t* s = platform::screen();
        for (int y = 40; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                s[x + 320 * y] = static_cast<std::uint8_t>((x / 20) + 16 * ((y - 40) / 10));
        platform::color(14);
        platform::print("Platform demo: 320 x 200 x 256");
        platform::color(15);
        platform::print_using("Impacted:### Intercepted:###", {7, 12});
        platform::print_number(-3.5, false);
        platform::print_number(42);
        std::int16_t st = 0, nb = 0;
        platform::mouse_reset(st, nb);
        platform::mouse_show();
        if (inter) {
            interactive();
            platform::set_text_mode();
            platform::stop();
            return 0;
        }
        platform::play("T180 L8 O3 C E G > C");
        auto t0 = std::chrono::steady_clock::now();
        double v0 = platform::elapsed_seconds();
        for (int i = 0; i < 91; ++i) {
            platform::tone(i % 2 ? 32767 : 600 + 10 * i, 1);
            std::int16_t b, x, y;
            platform::mouse_state(b, x, y);
            if (platform::inkey() == "\x1b") break;
        }
        platform::tone(32767, 0);
        double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("91 one-tick tones took %.4f s real, %.4f s session time (5.0000 expected)\n",
                    real, platform::elapsed_seconds() - v0);
        platform::set_text_mode();
        platform::stop();
    } catch (const platform::QuitRequested&) {
        platform::stop();
    } catch (const platform::PlatformError& e) {
        platform::stop();
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
