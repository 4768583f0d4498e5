// File commands: the directory listing and name prompt, saving and loading
// the canvas as PCX, clearing the canvas.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "devices/devices.h"
#include "imagefile/pcx.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/hostfs.h"
#include "shapes/shapes.h"
#include "studio/studio.h"
#include "tools/dirprt.h"
#include "tools/editstr.h"

namespace studio {

using namespace luminar;

namespace {

constexpr std::size_t kNameField = 12;

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The palette entry that stands out most on colour 0, for console text on
// a cleared screen.
int contrast_to_zero() {
    auto grey = [](int i) {
        std::uint8_t r = 0, g = 0, b = 0;
        platform::dac_get(i, r, g, b);
        return 30 * r + 59 * g + 11 * b;
    };
    const int g0 = grey(0);
    int best = 15, far = -1;
    for (int i = 1; i < 256; ++i) {
        const int d = std::abs(grey(i) - g0);
        if (d > far) far = d, best = i;
    }
    return best;
}

// Why loadpcx would refuse the file, or "" when it would draw it. The
// reader itself reports nothing, so the studio asks the reader's own check
// first and keeps the canvas when the file is no good.
std::string pcx_problem(const std::string& name) {
    const PcxCheck check = checkpcx(name);
    switch (check.verdict) {
    case PcxVerdict::ok:
        return "";
    case PcxVerdict::cannot_open:
        return "Cannot open " + name + ": " + check.reason;
    case PcxVerdict::not_pcx:
        return name + " is not a 256-colour PCX file";
    case PcxVerdict::bad_geometry:
        break;
    }
    return name + " has a broken PCX header";
}

} // namespace

std::string Studio::ask_file_name(std::string_view pattern, std::string_view prompt,
                                  std::string_view ext) {
    const Snapshot before = canvas_.snapshot();
    canvas_.uncover();
    const int colour = platform::text_color();
    platform::cls();
    platform::color(contrast_to_zero());
    std::string path(pattern);
    std::int16_t attr = 0, count = 0;
    std::vector<direntry> entries;
    dirprt(path, attr, entries, count);
    // A folder that cannot be read lists as no files; say why.
    if (const std::string why = platform::listing_problem(""); !why.empty()) {
        platform::print("Folder not listed:");
        platform::print(why);
    }
    setmode(0);
    rectangle(0, kStripTop, 319, 199, 0, 0, 2);
    platform::locate(kStatusRow, 1);
    platform::print(prompt, false);
    std::string field(kNameField, ' ');
    i16 exitcode = 0;
    const i16 col = static_cast<i16>(prompt.size() + 2);
    editstr(exitcode, kStatusRow, col, field);
    platform::color(colour);
    canvas_.restore(before);
    if (exitcode == kEditEscape || exitcode == 0) return "";
    std::string name = trim(field);
    if (name.empty()) return "";
    if (name.find_first_of("*?\"<>|") != std::string::npos) {
        message("A file name holds none of * ? \" < > |");
        return "";
    }
    const auto slash = name.find_last_of("/\\");
    const auto dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
    if (dot == std::string::npos) name += ext;
    return name;
}

std::string existing_name(const std::string& name) {
    if (platform::file_exists(name)) return name;
    // DOS names do not care about case; the host's do. Take the one entry
    // of the directory that matches without regard to case.
    namespace fs = std::filesystem;
    const fs::path p(name);
    const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    auto lower = [](std::string t) {
        for (char& c : t)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string want = lower(p.filename().string());
    std::error_code ec;
    std::string found;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (lower(e.path().filename().string()) != want) continue;
        if (!found.empty()) return name; // more than one: keep the name as typed
        found = p.has_parent_path() ? (dir / e.path().filename()).string()
                                    : e.path().filename().string();
    }
    return found.empty() ? name : found;
}

void Studio::cmd_save() {
    const std::string name = existing_name(ask_file_name("C:*.PCX", "Save as:", ".PCX"));
    draw_status();
    if (name.empty()) {
        if (pending_message_.empty()) message("Save cancelled");
        return;
    }
    if (platform::file_exists(name) && !confirm(name + " exists. Replace it? (Y/N)")) {
        message("Not saved: " + name + " kept as it was");
        return;
    }
    bool saved = false;
    guarded(
        [&] {
            savepcx(name);
            saved = true;
        },
        "Not saved: ");
    if (saved) {
        mark_saved(name);
        message("Saved " + name);
    }
}

void Studio::cmd_load() {
    const std::string name = existing_name(ask_file_name("C:*.PCX", "Load:", ".PCX"));
    draw_status();
    if (name.empty()) {
        if (pending_message_.empty()) message("Load cancelled");
        return;
    }
    const std::string problem = pcx_problem(name);
    if (!problem.empty()) {
        message(problem);
        return;
    }
    if (!settle_unsaved()) return;
    bool loaded = false;
    guarded(
        [&] {
            // The picture replaces the canvas: what a smaller image leaves
            // uncovered is colour 0.
            platform::cls();
            loadpcx(name);
            saved_palette_.clear();
            loaded = true;
        },
        "Not loaded: ");
    if (loaded) {
        mark_saved(name);
        message("Loaded " + name);
    }
}

void Studio::cmd_clear() {
    // A picture with unsaved changes gets the question every command asks
    // before it throws work away (Y saves first, N clears, Esc keeps it);
    // a saved one only a confirmation.
    const bool changed = unsaved();
    if (changed ? !settle_unsaved() : !confirm("Clear the whole canvas? (Y/N)")) return;
    bool cleared = false;
    guarded([&] {
        platform::cls();
        cleared = true;
    });
    if (!cleared) return;
    // A new picture: the old one is a step back in the undo history.
    mark_new();
    if (changed) message("Cleared: U (Ctrl+Z) brings the picture back");
}

} // namespace studio
