// The studio's fonts: the files load into their slots, each draws its own
// shapes, bad files are refused, the text tool refuses fonts not loaded,
// and a layout run draws in the built-in set whatever font was chosen.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "harness.h"
#include "studio/fonts.h"
#include "studio/layoutfile.h"

using namespace studiotest;

namespace {

const std::string kFonts = std::string(LUMINAR_SOURCE_DIR) + "/studio/fonts";

// The pixels gchar draws for code c in font at (0, 0), as a string of 0/1.
std::string glyph(int font, int c) {
    luminar::setfont(static_cast<luminar::i16>(font), 1, 1);
    luminar::setfgd(1);
    luminar::setbkg(0);
    luminar::gchar(0, 0, static_cast<luminar::i16>(c));
    std::string out;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            out += platform::screen()[y * 320 + x] ? '1' : '0';
    luminar::setmode(0);
    luminar::rectangle(0, 0, 7, 7, 0, 0, 2);
    return out;
}

struct Session {
    Session() {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        platform::set_graphics_mode();
        luminar::reset_drawinfo();
    }
    ~Session() { platform::stop(); }
};

} // namespace

TEST(StudioFonts, FourFontsLoadAndEachDrawsItsOwnShapes) {
    const Session session;
    EXPECT_EQ(studio::load_fonts(kFonts), 0b11110u);
    for (const char c : std::string("AgM5")) {
        std::set<std::string> shapes;
        for (int font = 0; font <= 4; ++font)
            shapes.insert(glyph(font, c));
        EXPECT_EQ(shapes.size(), 5u) << c << ": five different shapes";
    }
    // The narrow font fits font 1's cells of 4 pixels: nothing right of column 2.
    for (int c = 32; c < 128; ++c) {
        const std::string g = glyph(1, c);
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(g.substr(static_cast<std::size_t>(y * 8 + 3), 5), "00000") << c;
    }
}

TEST(StudioFonts, BadFilesAreRefusedAndTheOthersLoad) {
    const Session session;
    const auto dir = std::filesystem::temp_directory_path() / "lumfonts-bad";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kFonts + "/BOLD.FNT", dir / "BOLD.FNT");
    auto slot = [&](const std::string& from) {
        std::ifstream in(kFonts + "/" + from, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto write = [&](const std::string& name, std::string data) {
        std::ofstream(dir / name, std::ios::binary) << data;
    };
    std::string tall = slot("THIN.FNT");
    tall[32] = 9; // a height of 9
    write("THIN.FNT", tall);
    std::string zero_width = slot("ITALIC.FNT");
    zero_width[64 + 2 * ('A' - 32)] = 0;
    write("ITALIC.FNT", zero_width);
    write("NARROW.FNT", slot("NARROW.FNT") + "x"); // too long
    EXPECT_EQ(studio::load_fonts(dir.string()), 1u << 3) << "bold only";
    std::filesystem::remove(dir / "NARROW.FNT");
    ASSERT_EQ(::mkfifo((dir / "NARROW.FNT").c_str(), 0600), 0);
    EXPECT_EQ(studio::load_fonts(dir.string()), 1u << 3) << "a pipe is not read (nor waited on)";
    EXPECT_EQ(studio::load_fonts((dir / "none").string()), 0u);
    std::filesystem::remove_all(dir);
}

TEST_F(StudioTest, TextToolTypesInTheFontsAndRefusesOnesNotLoaded) {
    ::setenv("LUMINAR_STUDIO_FONTS", kFonts.c_str(), 1);
    Script s;
    // Bold (F4) at (40, 40), then F7 (font 6, no file): refused, the next
    // letter still bold.
    s.key("t").click(40, 40).key("f4").type("A").key("f7").type("A").key("esc").click(0, 0, 2);
    s.wait(2);
    studio::Studio& st = run(s);
    ::unsetenv("LUMINAR_STUDIO_FONTS");
    EXPECT_TRUE(has_message("Font 6 is not loaded"));
    const bytes canvas = st.canvas_pixels();
    luminar::setfont(3, 1, 1);
    auto cell = [&](int x0) {
        std::string out;
        for (int y = 40; y < 48; ++y)
            for (int x = x0; x < x0 + 8; ++x)
                out += canvas[static_cast<std::size_t>(y * 320 + x)] ? '1' : '0';
        return out;
    };
    const std::string first = cell(40), second = cell(48);
    platform::set_graphics_mode();
    EXPECT_EQ(first, glyph(3, 'A')) << "bold A";
    EXPECT_EQ(second, glyph(3, 'A')) << "still bold after the refusal";
}

TEST(StudioFonts, ALayoutRunDrawsInTheBuiltInSetAndKeepsTheChoice) {
    const Session session;
    studio::load_fonts(kFonts);
    const std::string builtin = glyph(0, 'Q');
    studio::LayoutProgram p;
    p.regions.push_back({100, 50, 150, 80, "Q"});
    luminar::setfont(3, 2, 3);
    luminar::setfgd(1);
    studio::run_layout(p);
    std::string drawn; // the description below the region, at (100, 82)
    for (int y = 82; y < 90; ++y)
        for (int x = 100; x < 108; ++x)
            drawn += platform::screen()[y * 320 + x] ? '1' : '0';
    EXPECT_EQ(drawn, builtin);
    luminar::i16 f = 0, xs = 0, ys = 0;
    luminar::getfont(f, xs, ys);
    EXPECT_EQ((std::array{f, xs, ys}), (std::array<luminar::i16, 3>{3, 2, 3}));
}
