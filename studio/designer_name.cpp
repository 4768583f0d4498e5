// The layout designer's file name prompt: the designer's own look (on the
// bottom row, over the canvas) with the studio's rules for names.
#include <string>
#include <vector>

#include "platform/capture.h"
#include "platform/console.h"
#include "studio/studio.h"
#include "tools/editstr.h"

namespace studio {

namespace {

// Strips leading and trailing spaces; a field of spaces only gives an empty name.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

std::string Studio::designer_file_name() {
    std::string field(12, ' ');
    luminar::i16 exitcode = 0;
    guarded([&] {
        // The bottom 8 rows are captured before the prompt is printed over them and put back after
        // editing.
        std::vector<std::int16_t> strip(platform::block_words(320, 8));
        platform::capture(0, kStripTop, 319, 199, strip);
        platform::locate(kStatusRow, 1);
        platform::print("Filename.Ext:", false);
        luminar::editstr(exitcode, kStatusRow, 14, field);
        platform::put_block(0, kStripTop, strip);
    });
    draw_status();
    // Only Escape gives the cancel message; an empty field returns "" without one.
    if (exitcode == luminar::kEditEscape) {
        message("Layout cancelled");
        return "";
    }
    std::string name = trimmed(field);
    if (name.empty()) return "";
    if (name.find_first_of("*?\"<>|") != std::string::npos) {
        message("A file name holds none of * ? \" < > |");
        return "";
    }
    const auto slash = name.find_last_of("/\\");
    // The extension is added only when the last path part has no dot: "DIR.X/PLAN" becomes
    // "DIR.X/PLAN.BAS".
    if (name.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
        name += ".BAS";
    // existing_name swaps in the directory's single case-insensitive match, when there is exactly
    // one.
    return existing_name(name);
}

} // namespace studio
