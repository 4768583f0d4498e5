// Host directory service: what the DOS services of the library need from
// the host's file system (directory listings with names, sizes,
// modification times and attributes; the current directory; changing
// directory; free space). Paths are host paths ("/" separators).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One entry of a host directory, as the host describes it.
struct HostEntry {
    std::string name;       // the host's name, as it is (no "." or "..")
    bool directory = false; // a directory (symbolic links are followed)
    bool read_only = false; // the owner may not write it (no owner write bit)
    std::uint64_t size = 0; // bytes; 0 for directories and special files
    std::int64_t mtime = 0; // modification time, seconds since 1970-01-01 UTC
};

// The entries of a directory, sorted by name (byte order), without "." and
// "..". Nothing when the directory does not exist or cannot be read (an
// unreadable directory is never given as an empty one).
// Entries that vanish while they are listed are left out.
std::optional<std::vector<HostEntry>> list_directory(const std::string& path);

// The entry that path names (itself a directory for "." or "/"); nothing
// when it does not exist. The name is the path's last component.
std::optional<HostEntry> stat_entry(const std::string& path);

// The process's current directory, absolute; "" when it cannot be known
// (it was deleted, or a folder above it cannot be searched).
std::string current_directory();

// Why the directory at path (the current one for "") cannot be listed, as
// a short phrase for a person; "" when it can.
std::string listing_problem(const std::string& path);

// Makes path the process's current directory; false when it cannot.
bool change_directory(const std::string& path);

// Free bytes available to the program on the file system that holds path;
// nothing when the host cannot tell.
std::optional<std::uint64_t> free_space(const std::string& path);

} // namespace platform
