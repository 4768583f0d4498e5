// tinypaint: a small paint program. The mouse draws with the current tool;
// the colour bar at the bottom picks the colour; keys pick the tool:
//   F freehand   R rectangle   B filled box   E ellipse   L flood fill
//   S saves the picture (the file named on the command line, else
//   paint.pcx)   Esc quits
// Rectangles and ellipses follow the mouse while the button is held, drawn
// in the exclusive-or write mode so that drawing them again removes them.
//
//   tinypaint [options] [FILE.pcx]   (the platform's options, see --help)
#include <luminar/luminar.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using luminar::i16;

constexpr i16 kBarTop = 192; // the colour bar and status line: rows 192..199
constexpr i16 kCanvasBottom = kBarTop - 1;

enum class Tool { freehand, rectangle, box, ellipse, fill };

struct State {
    Tool tool = Tool::freehand;
    i16 colour = 15;
    std::string file = "paint.pcx";
};

const char* tool_name(Tool t) {
    switch (t) {
    case Tool::freehand: return "freehand";
    case Tool::rectangle: return "rectangle";
    case Tool::box: return "box";
    case Tool::ellipse: return "ellipse";
    case Tool::fill: return "fill";
    }
    return "";
}

// The bar: swatches of colours 0..15, 8 pixels each, then the current
// colour and tool.
void draw_bar(const State& s) {
    luminar::rectangle(0, kBarTop, 319, 199, 0, 0, 2);
    for (int c = 0; c < 16; ++c)
        luminar::rectangle(c * 8, kBarTop, c * 8 + 7, 199, static_cast<i16>(c), 0, 2);
    luminar::rectangle(132, kBarTop, 147, 199, s.colour, 0, 2);
    luminar::setfgd(15);
    luminar::setbkg(0);
    luminar::gprt(25, 20, std::string(tool_name(s.tool)) + "          ");
}

// The shape between the anchor and the pointer, as the tool draws it.
void draw_shape(Tool tool, i16 x0, i16 y0, i16 x1, i16 y1, i16 colour) {
    y0 = std::min(y0, kCanvasBottom);
    y1 = std::min(y1, kCanvasBottom);
    if (tool == Tool::rectangle) luminar::rectangle(x0, y0, x1, y1, colour, 0, 1);
    if (tool == Tool::box) luminar::rectangle(x0, y0, x1, y1, colour, 0, 2);
    if (tool == Tool::ellipse) {
        const i16 a = static_cast<i16>(std::abs(x1 - x0)), b = static_cast<i16>(std::abs(y1 - y0));
        const i16 bottom = static_cast<i16>(kCanvasBottom - y0);
        luminar::ellipse(x0, y0, a, std::min(b, bottom), colour, 0, 1);
    }
}

// Saves the canvas: the bar is blanked while the screen is written.
void save(const State& s) {
    std::vector<i16> bar(platform::block_words(320, 8));
    platform::capture(0, kBarTop, 319, 199, bar);
    luminar::rectangle(0, kBarTop, 319, 199, 0, 0, 2);
    try {
        luminar::savepcx(s.file);
    } catch (const platform::PlatformError&) {
        platform::put_block(0, kBarTop, bar);
        platform::beep(); // not saved
        throw;
    }
    platform::put_block(0, kBarTop, bar);
}

void run(State& s) {
    i16 status = 0, buttons = 0;
    luminar::mreset(status, buttons);
    if (status == 0) throw platform::PlatformError("tinypaint needs a mouse");
    draw_bar(s);
    luminar::mshow();

    bool down = false;
    i16 ax = 0, ay = 0, lx = 0, ly = 0; // the anchor and the last position
    for (;;) {
        platform::wait_retrace();
        const std::string key = platform::inkey();
        if (key == "\x1b") return;
        if (!key.empty() && !down) {
            switch (key[0]) {
            case 'f': case 'F': s.tool = Tool::freehand; break;
            case 'r': case 'R': s.tool = Tool::rectangle; break;
            case 'b': case 'B': s.tool = Tool::box; break;
            case 'e': case 'E': s.tool = Tool::ellipse; break;
            case 'l': case 'L': s.tool = Tool::fill; break;
            case 's': case 'S': save(s); break;
            default: break;
            }
            draw_bar(s);
        }

        i16 b = 0, x = 0, y = 0;
        luminar::mget(b, x, y);
        const bool left = (b & 1) != 0;
        if (left && !down) { // pressed
            if (y >= kBarTop) {
                if (x < 128) s.colour = static_cast<i16>(x / 8);
                draw_bar(s);
                continue;
            }
            down = true;
            ax = lx = x;
            ay = ly = y;
            if (s.tool == Tool::fill) {
                luminar::setfgd(s.colour); // flood paints in the foreground colour
                luminar::flood(x, y, luminar::fillinfo{});
                down = false;
            } else if (s.tool == Tool::freehand) {
                luminar::gpset(x, std::min(y, kCanvasBottom), s.colour);
            } else {
                luminar::setmode(3);
                draw_shape(s.tool, ax, ay, lx, ly, s.colour);
                luminar::setmode(0);
            }
        } else if (down && (x != lx || y != ly || !left)) { // moved or released
            if (s.tool == Tool::freehand) {
                luminar::gline(lx, std::min(ly, kCanvasBottom), x, std::min(y, kCanvasBottom),
                               s.colour);
            } else {
                luminar::setmode(3); // the exclusive-or outline: drawing it again removes it
                draw_shape(s.tool, ax, ay, lx, ly, s.colour);
                if (left) draw_shape(s.tool, ax, ay, x, y, s.colour);
                luminar::setmode(0);
                if (!left) draw_shape(s.tool, ax, ay, x, y, s.colour);
            }
            lx = x;
            ly = y;
            down = left;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    State state;
    std::vector<char*> options{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.empty() && arg[0] != '-') {
            state.file = arg;
            continue;
        }
        options.push_back(argv[i]);
        if ((arg == "--scale" || arg == "--script" || arg == "--record" || arg == "--trace") &&
            i + 1 < argc)
            options.push_back(argv[++i]);
    }
    platform::ParsedOptions parsed;
    try {
        parsed = platform::parse_options(static_cast<int>(options.size()), options.data());
    } catch (const std::invalid_argument& e) {
        std::cerr << "tinypaint: " << e.what() << "\n";
        return 2;
    }
    if (parsed.help) {
        std::cout << "Usage: tinypaint [options] [FILE.pcx]\n"
                  << platform::options_help("tinypaint")
                  << "\nTools: F freehand, R rectangle, B filled box, E ellipse, L flood fill;\n"
                     "the bar at the bottom picks the colour; S saves, Esc quits.\n";
        return 0;
    }
    parsed.options.title = "LUMINAR tinypaint";

    try {
        platform::start(parsed.options);
        if (!platform::set_graphics_mode()) {
            platform::stop();
            std::cerr << "tinypaint: no 320 x 200 x 256 mode\n";
            return 1;
        }
        run(state);
        luminar::mhide();
        platform::set_text_mode();
        platform::stop();
    } catch (const platform::QuitRequested&) {
        platform::stop();
    } catch (const platform::PlatformError& e) {
        platform::stop();
        std::cerr << "tinypaint: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
