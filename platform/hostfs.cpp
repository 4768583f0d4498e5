/*
 * Answers the host file-system questions of the DOS services: directory listings, one entry's
 * attributes, the current directory, why a folder cannot be listed, changing directory and free
 * space. Failures come back as nullopt, "" or false rather than as exceptions, since the
 * filesystem calls take a std::error_code. list_directory and stat_entry both fill their entries
 * through describe, so a listing and a single lookup describe a file the same way.
 */
#include "platform/hostfs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <dirent.h>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Fills the entry's attributes from the host's stat (following links; a
// dangling link is described by the link itself). False when neither works.
bool describe(const std::string& path, HostEntry& e) {
    struct stat st {};
    // stat follows links; when it fails, as for a dangling link, lstat describes the link itself,
    // which is not S_ISREG and so gets size 0.
    if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0) return false;
    e.directory = S_ISDIR(st.st_mode);
    e.read_only = (st.st_mode & S_IWUSR) == 0;
    // Only regular files with a positive st_size report a size; directories, devices and links
    // report 0.
    e.size = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    e.mtime = static_cast<std::int64_t>(st.st_mtime);
    return true;
}

} // namespace

std::optional<std::vector<HostEntry>> list_directory(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return std::nullopt;
    // A directory that cannot be read is no listing at all, not an empty one.
    fs::directory_iterator it(path, ec);
    if (ec) return std::nullopt;
    std::vector<HostEntry> out;
    // A failed step ends the loop, and the entries gathered so far are still returned.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        HostEntry e;
        e.name = it->path().filename().string();
        // An entry that vanished between iteration and stat fails describe and is skipped.
        if (describe(it->path().string(), e)) out.push_back(std::move(e));
    }
    // directory_iterator gives no order; std::string's < sorts by bytes, so "B" comes before "a".
    std::sort(out.begin(), out.end(),
              [](const HostEntry& a, const HostEntry& b) { return a.name < b.name; });
    return out;
}

std::optional<HostEntry> stat_entry(const std::string& path) {
    HostEntry e;
    if (!describe(path, e)) return std::nullopt;
    e.name = fs::path(path).filename().string();
    return e;
}

std::string current_directory() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    // An empty or relative result counts as unknown, like an error.
    if (ec || p.empty() || !p.is_absolute()) return "";
    return p.string();
}

std::string listing_problem(const std::string& path) {
    const std::string dir = path.empty() ? current_directory() : path;
    if (dir.empty()) {
        struct stat st {};
        // A link count of 0 on "." means the current directory was removed while still current.
        if (::stat(".", &st) == 0 && st.st_nlink == 0) return "the current folder was deleted";
        return "the current folder cannot be found";
    }
    DIR* d = ::opendir(dir.c_str());
    // errno is read straight after the failed opendir, before another call can change it.
    if (d == nullptr) return "cannot read " + dir + ": " + std::strerror(errno);
    ::closedir(d);
    return "";
}

bool change_directory(const std::string& path) {
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

std::optional<std::uint64_t> free_space(const std::string& path) {
    std::error_code ec;
    const fs::space_info info = fs::space(path, ec);
    // std::filesystem::space reports all ones for a figure it cannot determine, so that value is
    // treated as unknown.
    if (ec || info.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
    return static_cast<std::uint64_t>(info.available);
}

} // namespace platform
