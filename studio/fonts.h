// The text tool's fonts: the studio's own fonts in the library's font-slot
// format, loaded at start-up from the fonts folder next to the program.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace studio {

// A font file and the font number the text tool's F-key selects
// (F2 = font 1 = slot 0 ... F7 = font 6 = slot 5).
struct FontFile {
    int font;
    std::string_view file;
    std::string_view name;
};
std::span<const FontFile> font_files();

// Where the fonts are: $LUMINAR_STUDIO_FONTS when set, else the folder
// "fonts" next to the running program.
std::string font_directory();

// Loads every font file from dir into its slot. Returns the font numbers
// loaded as bits (bit n for font n); a missing or malformed file (not 1024
// bytes, a height or width outside 1..8) leaves its slot as it was.
unsigned load_fonts(const std::string& dir);

// A readable name of font n ("built-in" for 0).
std::string font_name(int font);

} // namespace studio
