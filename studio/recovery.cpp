// The recovery file: a text line naming its kind, a line with the picture's
// file name, then 64,000 bytes of pixels and 768 bytes of palette.
#include "studio/recovery.h"

#include <cstdlib>
#include <filesystem>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace studio {

namespace {

// Read back byte for byte: a file that does not start with this exact line is not taken as a copy.
constexpr std::string_view kMagic = "LUMINAR Studio recovery 1\n";
constexpr std::string_view kNameTag = "name ";
// The limit on the name also bounds the size of a whole file, which read_recovery checks.
constexpr std::size_t kMaxName = 4096;

// Control characters are refused, '\n' above all: it would end the name line early and move the
// pixel data.
bool plain_name(const std::string& name) {
    if (name.size() > kMaxName) return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32) return false;
    return true;
}

} // namespace

std::string recovery_folder() {
    namespace fs = std::filesystem;
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is not a state folder: it would follow the
    // current directory, so it is passed over for the one under HOME.
    if (state != nullptr && state[0] == '/') return (fs::path(state) / "luminar-studio").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return (fs::path(home) / ".local" / "state" / "luminar-studio").string();
    // An empty string means no folder. recovery_path then gives "" as well, and each caller checks
    // for it.
    return "";
}

std::string recovery_path() {
    const std::string folder = recovery_folder();
    return folder.empty() ? "" : folder + "/recovery.lsr";
}

void write_recovery(const Recovered& r) {
    namespace fs = std::filesystem;
    const std::string path = recovery_path();
    if (path.empty()) throw platform::PlatformError("no state folder (HOME is not set)");
    // A copy must hold exactly one screen of pixels and one palette, the sizes read_recovery
    // requires.
    if (r.canvas.pixels.size() != static_cast<std::size_t>(platform::kScreenBytes) ||
        r.canvas.palette.size() != static_cast<std::size_t>(platform::kPaletteBytes))
        throw platform::PlatformError("recovery copy: not a whole canvas");
    std::error_code ec;
    const fs::path folder(recovery_folder());
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            throw platform::PlatformError("cannot make " + folder.string() + ": " + ec.message());
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    // A name that is not plain is written as empty, so it reads back as a picture not yet saved.
    const std::string name = plain_name(r.name) ? r.name : "";
    platform::OutputFile out(path);
    std::string data(kMagic);
    data += kNameTag;
    data += name;
    data += '\n';
    data.append(r.canvas.pixels.begin(), r.canvas.pixels.end());
    data += r.canvas.palette;
    out.write(data);
    out.commit();
}

std::optional<Recovered> read_recovery() {
    const std::string path = recovery_path();
    if (path.empty()) return std::nullopt;
    // Only a regular file is opened: a FIFO put in its place would block.
    std::error_code ec;
    // Through the error_code form, a path whose status cannot be read counts as no copy, the same
    // as a missing one.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status))
        throw platform::PlatformError(path + " is not a recovery copy");
    auto in = platform::InputFile::try_open(path);
    if (!in) return std::nullopt;
    const std::size_t body = platform::kScreenBytes + platform::kPaletteBytes;
    // The largest whole copy is 26 + 5 + 4096 + 1 + 64768 = 68896 bytes; a larger file is refused
    // before anything is read.
    const std::size_t most = kMagic.size() + kNameTag.size() + kMaxName + 1 + body;
    if (in->length() < 0 || static_cast<std::uint64_t>(in->length()) > most)
        throw platform::PlatformError(path + " is not a recovery copy");
    const std::string data = in->read(static_cast<std::size_t>(in->length()));
    const std::size_t head = kMagic.size() + kNameTag.size();
    // The smallest whole copy has an empty name: 31 + 1 + 64768 = 64800 bytes.
    if (data.size() < head + 1 + body || data.compare(0, kMagic.size(), kMagic) != 0 ||
        data.compare(kMagic.size(), kNameTag.size(), kNameTag) != 0)
        throw platform::PlatformError(path + " is not a recovery copy");
    // The first newline after the tag ends the name. Everything after it must be exactly the
    // pixels and the palette, no more and no less.
    const std::size_t eol = data.find('\n', head);
    if (eol == std::string::npos || data.size() - (eol + 1) != body)
        throw platform::PlatformError(path + " is not a whole recovery copy");
    Recovered r;
    r.name = data.substr(head, eol - head);
    // The name is checked again on reading, so a name with control characters is dropped.
    if (!plain_name(r.name)) r.name.clear();
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.data()) + eol + 1;
    r.canvas.pixels.assign(p, p + platform::kScreenBytes);
    r.canvas.palette = data.substr(eol + 1 + platform::kScreenBytes);
    // Six-bit colour components, as the palette string holds them.
    for (char& c : r.canvas.palette)
        c = static_cast<char>(static_cast<unsigned char>(c) & 63);
    return r;
}

void remove_recovery() {
    const std::string path = recovery_path();
    if (path.empty()) return;
    platform::remove_file(path);
}

} // namespace studio
