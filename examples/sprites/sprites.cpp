// sprites: image blocks and write modes. Makes a sprite by drawing it and
// capturing it into an image block, shows how four write modes put it on a
// striped backdrop, then moves it over a background, saving and restoring
// what lies under it each frame. Any key ends the program.
//
//   sprites [--headless] [--script FILE] ...   (--help lists the options)
#include <luminar/luminar.h>

#include <iostream>
#include <vector>

namespace {

using luminar::i16;

constexpr int kSize = 16;      // the sprite is 16 x 16 pixels
constexpr i16 kBallColour = 40; // a red of the start palette
constexpr i16 kTrackY = 120;    // the moving sprite's row

// An image block is word 0 = width * 8, word 1 = height, then the pixels.
using Block = std::vector<i16>;

// Draws a ball on colour 0 in the top-left corner and captures it: colour
// 0 around the ball is what write mode 4 leaves out.
Block make_ball() {
    luminar::rectangle(0, 0, kSize - 1, kSize - 1, 0, 0, 2);
    luminar::fillellipse(7, 7, 7, 7, kBallColour, kBallColour, 2, {});
    luminar::gpset(5, 4, 15); // a highlight
    luminar::gpset(4, 5, 15);
    Block ball(platform::block_words(kSize, kSize));
    platform::capture(0, 0, kSize - 1, kSize - 1, ball);
    return ball;
}

// The background: a gradient sky, a checkered ground drawn through the mono
// pattern, and four panels showing the sprite in four write modes.
void draw_background(const Block& ball) {
    luminar::fillinfo gradient;
    gradient.filltype = -1; // the ramp of palette entries between the two colours
    luminar::setfgd(16);    // black .. white: the start palette's greys
    luminar::setbkg(31);
    luminar::fillrect(0, 0, 319, 159, 16, 31, 2, gradient);

    // Write mode 8: every pixel drawn takes the mono pattern's colour at its
    // place (pattern 0 is a checkerboard of foreground and background).
    luminar::setfgd(2);
    luminar::setbkg(10);
    luminar::setmode(8);
    luminar::rectangle(0, 160, 319, 199, 2, 2, 2);
    luminar::setmode(0);

    struct Panel {
        i16 mode;
        const char* label;
    };
    const Panel panels[] = {{0, "0 copy"}, {4, "4 skip 0"}, {3, "3 xor"}, {13, "13 pat"}};
    for (int i = 0; i < 4; ++i) {
        const i16 x = static_cast<i16>(8 + 80 * i);
        for (int s = 0; s < 8; ++s) // stripes of colours 32.. behind the sprite
            luminar::rectangle(x + 8 * s, 24, x + 8 * s + 7, 55, 32 + 24 * s, 0, 2);
        luminar::setfgd(15);
        luminar::setbkg(0);
        luminar::gprt(2, 2 + 10 * i, panels[i].label);
        luminar::setfgd(14); // mode 13's pattern colours: yellow on colour 0
        luminar::setmode(panels[i].mode);
        luminar::gput(static_cast<i16>(x + 24), 32, 65535, 65535, ball);
        luminar::setmode(0);
    }
    luminar::setfgd(15);
    luminar::setbkg(0);
}

} // namespace

int main(int argc, char** argv) {
    platform::ParsedOptions parsed;
    try {
        parsed = platform::parse_options(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "sprites: " << e.what() << "\n";
        return 2;
    }
    if (parsed.help || parsed.version) {
        std::cout << (parsed.help ? platform::options_help("sprites")
                                  : std::string("sprites (LUMINAR ") + luminar::version() + ")\n");
        return 0;
    }
    parsed.options.title = "LUMINAR sprites";

    try {
        platform::start(parsed.options);
        if (!platform::set_graphics_mode()) {
            platform::stop();
            std::cerr << "sprites: no 320 x 200 x 256 mode\n";
            return 1;
        }
        const Block ball = make_ball();
        draw_background(ball);

        // The moving sprite: save what lies under it, draw it with colour 0
        // transparent, show the frame, then put the saved pixels back.
        Block under(platform::block_words(kSize, kSize));
        int x = 0, dx = 2;
        // The keyboard is read while the sprite is on the screen.
        for (bool done = false; !done;) {
            platform::capture(x, kTrackY, x + kSize - 1, kTrackY + kSize - 1, under);
            luminar::setmode(4);
            luminar::gput(static_cast<i16>(x), kTrackY, 65535, 65535, ball);
            luminar::setmode(0);
            platform::wait_retrace(); // one frame: 1/70 s
            done = !platform::inkey().empty();
            platform::put_block(x, kTrackY, under);
            if (x + dx < 0 || x + dx > 319 - kSize + 1) dx = -dx;
            x += dx;
        }
        platform::set_text_mode();
        platform::stop();
    } catch (const platform::QuitRequested&) {
        platform::stop();
    } catch (const platform::PlatformError& e) {
        platform::stop();
        std::cerr << "sprites: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
