// pcxview: a PCX viewer. Shows the 256-colour PCX files named on the
// command line one at a time; the arrow keys page through them, P shows the
// picture's palette as a 16 x 16 grid, Esc or Q quits.
//
//   pcxview [options] FILE.pcx...   (the platform's options, see --help)
#include <luminar/luminar.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using luminar::i16;

// The file names, and the platform's options without them. The options
// that take a value keep it.
struct CommandLine {
    std::vector<std::string> files;
    std::vector<char*> options;
};

CommandLine split(int argc, char** argv) {
    CommandLine cl;
    cl.options.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.empty() || arg[0] != '-') {
            cl.files.push_back(arg);
            continue;
        }
        cl.options.push_back(argv[i]);
        const bool takes_value =
            arg == "--scale" || arg == "--script" || arg == "--record" || arg == "--trace";
        if (takes_value && i + 1 < argc) cl.options.push_back(argv[++i]);
    }
    return cl;
}

// True when the file starts like a 256-colour PCX file (manufacturer 10,
// version 5, run-length encoding, 8 bits a pixel); loadpcx draws nothing
// for other files, so the viewer says why the screen is empty.
bool looks_like_pcx(const std::string& name) {
    auto file = platform::InputFile::try_open(name);
    if (!file) return false;
    const std::string head = file->read(4);
    return head == std::string("\x0a\x05\x01\x08", 4);
}

void show_picture(const std::string& name) {
    platform::cls();
    if (looks_like_pcx(name)) {
        luminar::loadpcx(name); // sets the palette and draws from the top-left corner
    } else {
        platform::set_graphics_mode(); // the start palette, so the message is legible
        platform::locate(12, 1);
        platform::print(name);
        platform::print("cannot be read as a 256-colour PCX file");
    }
}

// The palette as 16 rows of 16 swatches of 10 x 10 pixels in the middle of
// the screen, entry 0 top left, entry 255 bottom right, on a white frame.
void show_palette(const std::string& name, std::size_t index, std::size_t count) {
    const i16 left = 80, top = 16;
    luminar::rectangle(left - 2, top - 2, left + 161, top + 161, 15, 15, 2);
    for (int entry = 0; entry < 256; ++entry) {
        const int x = left + 10 * (entry % 16), y = top + 10 * (entry / 16);
        luminar::rectangle(x, y, x + 9, y + 9, static_cast<i16>(entry), 0, 2);
    }
    const std::string line = std::to_string(index + 1) + "/" + std::to_string(count) + " " + name;
    luminar::gprt(25, 1, line.substr(0, 40));
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl = split(argc, argv);
    platform::ParsedOptions parsed;
    try {
        parsed = platform::parse_options(static_cast<int>(cl.options.size()), cl.options.data());
    } catch (const std::invalid_argument& e) {
        std::cerr << "pcxview: " << e.what() << "\n";
        return 2;
    }
    if (parsed.help) {
        std::cout << "Usage: pcxview [options] FILE.pcx...\n"
                  << platform::options_help("pcxview")
                  << "\nKeys: Right, Down, PgDn, Space next file; Left, Up, PgUp previous;\n"
                     "Home, End first, last; P palette on or off; Esc or Q quits.\n";
        return 0;
    }
    if (cl.files.empty()) {
        std::cerr << "pcxview: no files given\nTry 'pcxview --help'.\n";
        return 2;
    }
    parsed.options.title = "LUMINAR pcxview";

    try {
        platform::start(parsed.options);
        if (!platform::set_graphics_mode()) {
            platform::stop();
            std::cerr << "pcxview: no 320 x 200 x 256 mode\n";
            return 1;
        }
        const std::size_t count = cl.files.size();
        std::size_t index = 0;
        bool palette = false;
        show_picture(cl.files[index]);
        for (;;) {
            const std::string key = platform::inkey();
            if (key.empty()) {
                platform::wait_retrace();
                continue;
            }
            std::size_t next = index;
            bool toggle = false;
            if (key == "\x1b" || key == "q" || key == "Q") break;
            if (key == " ") next = (index + 1) % count;
            if (key == "p" || key == "P") toggle = true;
            if (key.size() == 2 && key[0] == '\0') {
                switch (static_cast<unsigned char>(key[1])) {
                case platform::scan::Right:
                case platform::scan::Down:
                case platform::scan::PageDown: next = (index + 1) % count; break;
                case platform::scan::Left:
                case platform::scan::Up:
                case platform::scan::PageUp: next = (index + count - 1) % count; break;
                case platform::scan::Home: next = 0; break;
                case platform::scan::End: next = count - 1; break;
                default: break;
                }
            }
            if (next == index && !toggle) continue;
            index = next;
            palette = toggle ? !palette : palette;
            show_picture(cl.files[index]);
            if (palette) show_palette(cl.files[index], index, count);
        }
        platform::set_text_mode();
        platform::stop();
    } catch (const platform::QuitRequested&) {
        platform::stop();
    } catch (const platform::PlatformError& e) {
        platform::stop();
        std::cerr << "pcxview: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
