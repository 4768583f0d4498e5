// The studio's fonts: finding, checking and loading the font files.
#include "studio/fonts.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/core.h"
#include "platform/files.h"

namespace studio {

namespace {

constexpr std::array kFonts = {
    FontFile{1, "NARROW.FNT", "narrow"},
    FontFile{2, "THIN.FNT", "thin"},
    FontFile{3, "BOLD.FNT", "bold"},
    FontFile{4, "ITALIC.FNT", "italic"},
};

constexpr std::size_t kSlotBytes = 1024;

unsigned word_at(const std::string& d, std::size_t at) {
    return static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8;
}

// A slot image the library can draw: heights and widths 1..8.
bool well_formed(const std::string& d) {
    if (d.size() != kSlotBytes) return false;
    const unsigned h = word_at(d, 32);
    if (h < 1 || h > 8) return false;
    for (std::size_t c = 0; c < 96; ++c) {
        const unsigned w = word_at(d, 64 + 2 * c);
        if (w < 1 || w > 8) return false;
    }
    return true;
}

} // namespace

std::span<const FontFile> font_files() {
    return kFonts;
}

std::string font_directory() {
    if (const char* dir = std::getenv("LUMINAR_STUDIO_FONTS"); dir != nullptr && *dir != '\0')
        return dir;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "fonts";
    return (exe.parent_path() / "fonts").string();
}

unsigned load_fonts(const std::string& dir) {
    unsigned loaded = 0;
    for (const FontFile& f : kFonts) {
        const std::string name = dir + "/" + std::string(f.file);
        // Only plain files: opening a pipe would wait for a writer.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(name, ec)) continue;
        auto in = platform::InputFile::try_open(name);
        if (!in) continue;
        // One byte more than a slot shows a file that is too long.
        const std::string data = in->read(kSlotBytes + 1);
        if (!well_formed(data)) continue;
        luminar::loadfont(static_cast<luminar::i16>(f.font - 1),
                          std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
        loaded |= 1u << f.font;
    }
    return loaded;
}

std::string font_name(int font) {
    if (font == 0) return "built-in";
    for (const FontFile& f : kFonts)
        if (f.font == font) return std::string(f.name);
    return "font " + std::to_string(font);
}

} // namespace studio
