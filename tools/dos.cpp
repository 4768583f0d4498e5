/*
 * Emulates DOS drive, directory and file-search calls over the host file system, with C as the
 * only drive. resolve maps a DOS path (drive prefix, either slash, 8.3 aliases) onto a host
 * directory. dos_listing turns host entries into DOS entries with attribute bits, packed time
 * stamps and generated "~n" aliases. findfirst matches a pattern in its 11-character form against
 * a listing, keeps the matches as a numbered search in a queue of at most 16, and writes the first
 * match into the caller's record. findnext reads the search id and next index back from that
 * record, so the record must come from findfirst.
 */
#include "tools/dos.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/hostfs.h"

namespace luminar {

namespace {

// Only drive C exists: every other letter is refused by setdrive, curdir and resolve.
constexpr char kDrive = 'C';
// Sizes and free space are clamped to this so they fit a signed 32-bit field.
constexpr std::int64_t kMaxSigned32 = 2147483647;
constexpr std::size_t kKeptSearches = 16;

// One directory entry as DOS describes it.
struct DosEntry {
    // resolve joins this host name, not the alias, onto host paths.
    std::string host; // the host's name ("." and ".." for the dot entries)
    std::string name; // the 8.3 name or alias, at most 12 characters
    std::uint8_t attr = 0;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    std::uint32_t size = 0;
};

// Callers may pass C strings with their terminator included (dirprt appends a '\0'), so everything
// from the first zero on is ignored.
std::string_view until_zero(std::string_view s) {
    const auto z = s.find('\0');
    return z == std::string_view::npos ? s : s.substr(0, z);
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = upper(c);
    return out;
}

// Characters that a DOS name may hold.
bool dos_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters, the space and all non-ASCII bytes are refused, along with the
    // punctuation listed below.
    if (u <= 32 || u >= 127) return false;
    return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

// Worked examples: "README.TXT" passes; "a.b.c" fails because its extension "b.c" holds a dot;
// "name." fails on the empty extension. Lower-case names also pass, so they are kept as they are,
// without an alias.
bool is_83(std::string_view n) {
    const auto dot = n.find('.');
    const std::string_view base = n.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : n.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    return std::all_of(base.begin(), base.end(), dos_char) &&
           std::all_of(ext.begin(), ext.end(), dos_char);
}

// Upper case, spaces and dots dropped, refused characters as "_".
std::string alias_part(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '.') continue;
        out += dos_char(c) ? upper(c) : '_';
    }
    return out;
}

// Packs a host time into the DOS time and date words (local time).
void dos_stamp(std::int64_t t, std::uint16_t& time, std::uint16_t& date) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    // A time before 1980, or one localtime cannot convert, becomes 1980-01-01 00:00:00 (year field
    // 0, month 1, day 1).
    if (localtime_r(&tt, &tm) == nullptr || tm.tm_year + 1900 < 1980) {
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    // Years past 2107 do not fit the 7-bit year field, so they are clamped to 2107-12-31 23:59:58.
    if (tm.tm_year + 1900 > 2107) {
        time = static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
        date = static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31);
        return;
    }
    // Worked example: 14:30:45 packs as (14<<11)|(30<<5)|22 = 29654, and 1994-06-15 packs as
    // (14<<9)|(6<<5)|15 = 7375.
    time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    date = static_cast<std::uint16_t>(((tm.tm_year + 1900 - 1980) << 9) | ((tm.tm_mon + 1) << 5) |
                                      tm.tm_mday);
}

DosEntry from_host(const platform::HostEntry& h, std::string name) {
    DosEntry e;
    e.host = h.name;
    e.name = std::move(name);
    // Directories get bit 16 and files get bit 32, the DOS archive bit. A leading dot adds the
    // hidden bit 2, and read-only adds bit 1.
    if (h.directory)
        e.attr |= 16;
    else
        e.attr |= 32;
    if (!h.name.empty() && h.name[0] == '.') e.attr |= 2;
    if (h.read_only) e.attr |= 1;
    dos_stamp(h.mtime, e.time, e.date);
    e.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(h.size, kMaxSigned32));
    return e;
}

std::string join(const std::string& dir, const std::string& name) {
    // Avoids a double slash when the directory is the root.
    return dir == "/" ? "/" + name : dir + "/" + name;
}

std::string parent_of(const std::string& dir) {
    const auto slash = dir.find_last_of('/');
    // Worked examples: "/a/b" gives "/a", while "/a" and "/" both give "/".
    return slash == 0 || slash == std::string::npos ? "/" : dir.substr(0, slash);
}

// The entries of a host directory in DOS form, with their aliases; the dot
// entries first for any directory but the root. Nothing when unreadable.
std::optional<std::vector<DosEntry>> dos_listing(const std::string& dir, bool dots) {
    auto host = platform::list_directory(dir);
    if (!host) return std::nullopt;
    std::vector<DosEntry> out;
    // The dot entries take their time and flags from the directory and its parent, or from a
    // default entry when stat fails. They are always marked as directories.
    if (dots && dir != "/") {
        for (const auto& [name, path] :
             {std::pair<std::string, std::string>{".", dir},
              std::pair<std::string, std::string>{"..", parent_of(dir)}}) {
            auto h = platform::stat_entry(path);
            platform::HostEntry he = h.value_or(platform::HostEntry{});
            he.name = name;
            he.directory = true;
            DosEntry e = from_host(he, name);
            e.attr &= static_cast<std::uint8_t>(~2); // not hidden for their dot
            out.push_back(std::move(e));
        }
    }
    std::unordered_set<std::string> taken;
    // The aliases tried for a name depend only on the first six characters
    // of its base and on its extension; the numbers below the last one
    // given for such a pair stay taken, so the next name of the pair starts
    // after it. Many names sharing their start then cost no more than few.
    std::unordered_map<std::string, unsigned> next_number;
    // All real 8.3 names are reserved before any alias is made, so an alias can never equal an
    // existing short name.
    for (const auto& h : *host)
        if (is_83(h.name)) taken.insert(upper(h.name));
    for (const auto& h : *host) {
        if (is_83(h.name)) {
            out.push_back(from_host(h, h.name));
            continue;
        }
        // A leading dot does not count as an extension separator. Worked example: ".profile"
        // yields the base "PROFILE" (alias_part drops the dot) and the alias "PROFIL~1".
        const auto dot = h.name.find_last_of('.');
        const bool has_ext = dot != std::string::npos && dot > 0;
        std::string base = alias_part(has_ext ? std::string_view(h.name).substr(0, dot)
                                              : std::string_view(h.name));
        std::string ext = has_ext ? alias_part(std::string_view(h.name).substr(dot + 1)) : "";
        if (base.empty()) base.push_back('_');
        if (ext.size() > 3) ext.resize(3);
        std::string alias;
        // Worked example: "My Document.text" gives the base "MYDOCUMENT", the extension "TEX" and
        // the key "MYDOCU.TEX", so its alias is "MYDOCU~1.TEX". The next name with the same key
        // starts at 2.
        unsigned& first = next_number[base.substr(0, 6) + '.' + ext];
        for (unsigned n = first + 1;; ++n) {
            std::string tail(1, '~');
            tail += std::to_string(n);
            // The tail grows with the number, so from n = 10 the tail is "~10" and only 5 base
            // characters remain.
            alias = base.substr(0, 8 - tail.size());
            alias += tail;
            if (!ext.empty()) {
                alias += '.';
                alias += ext;
            }
            // insert both tests the alias and reserves it for later names in the same listing.
            if (taken.insert(alias).second) {
                first = n;
                break;
            }
        }
        out.push_back(from_host(h, alias));
    }
    return out;
}

// Resolves a DOS path to an absolute host directory path; nothing when a
// component is not found or the drive does not exist.
std::optional<std::string> resolve(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        if (upper(path[0]) != kDrive) return std::nullopt;
        path.remove_prefix(2);
    }
    std::string dir = "/";
    // An empty path, "C:" alone or a path without a leading slash is taken relative to the current
    // directory.
    if (path.empty() || (path[0] != '\\' && path[0] != '/')) {
        // A relative path needs the current directory; when it is gone,
        // the path is not found (never taken from the root instead).
        dir = platform::current_directory();
        if (dir.empty()) return std::nullopt;
    }
    std::size_t i = 0;
    // The bound uses <= so the last component is handled even without a trailing separator. Empty
    // parts from doubled or trailing separators are skipped.
    while (i <= path.size()) {
        std::size_t j = i;
        while (j < path.size() && path[j] != '\\' && path[j] != '/')
            ++j;
        const std::string part(path.substr(i, j - i));
        i = j + 1;
        if (part.empty() || part == ".") continue;
        // At the root, parent_of returns "/", so ".." never climbs above it.
        if (part == "..") {
            dir = parent_of(dir);
            continue;
        }
        // The exact host name is tried first. If it names an existing file that is not a
        // directory, the path fails.
        const std::string exact = join(dir, part);
        auto st = platform::stat_entry(exact);
        if (st) {
            if (!st->directory) return std::nullopt;
            dir = exact;
            continue;
        }
        // Otherwise the directory is matched without regard to case, against either its alias or
        // its host name.
        auto listing = dos_listing(dir, false);
        if (!listing) return std::nullopt;
        const std::string want = upper(part);
        const DosEntry* found = nullptr;
        for (const auto& e : *listing) {
            if ((e.attr & 16) && (upper(e.name) == want || upper(e.host) == want)) {
                found = &e;
                break;
            }
        }
        if (!found) return std::nullopt;
        dir = join(dir, found->host);
    }
    return dir;
}

// The 11-character blank-padded form of a name or pattern, upper case;
// in a pattern "*" fills the rest of its part with "?".
std::array<char, 11> fcb_form(std::string_view n, bool pattern) {
    std::array<char, 11> f;
    f.fill(' ');
    // Without this check the dot would be read as the separator, and "." and ".." would both
    // become all blanks.
    if (!pattern && (n == "." || n == "..")) {
        std::copy(n.begin(), n.end(), f.begin());
        return f;
    }
    const auto dot = n.find('.');
    auto fill = [&](std::string_view part, std::size_t at, std::size_t len) {
        for (std::size_t k = 0; k < len && k < part.size(); ++k) {
            if (pattern && part[k] == '*') {
                for (std::size_t m = k; m < len; ++m)
                    f[at + m] = '?';
                return;
            }
            f[at + k] = upper(part[k]);
        }
    };
    fill(n.substr(0, dot), 0, 8);
    if (dot != std::string_view::npos) fill(n.substr(dot + 1), 8, 3);
    return f;
}

bool fcb_match(const std::array<char, 11>& pat, const std::array<char, 11>& name) {
    for (std::size_t k = 0; k < 11; ++k)
        if (pat[k] != '?' && pat[k] != name[k]) return false;
    return true;
}

bool attr_match(std::uint8_t entry, i16 mask) {
    // An attribute of exactly 8 asks for volume labels only, so it never matches anything here.
    if ((mask & 0xFF) == 8) return false; // volume labels only: the host has none
    // 0x16 covers the directory, system and hidden bits: an entry with any of them is found only
    // when the mask allows that bit. Read-only and archive never exclude an entry. So mask 0 finds
    // plain files, and mask 16 adds directories.
    return ((entry & 0x16) & ~mask) == 0;
}

struct Search {
    std::uint32_t id;
    std::vector<DosEntry> matches;
};

// A single static queue is shared by findfirst, which appends to it, and findnext, which looks
// searches up in it.
std::deque<Search>& searches() {
    static std::deque<Search> kept;
    return kept;
}

// Wrapping skips 0, so zero never names a search.
std::uint32_t next_search_id() {
    static std::uint32_t id = 0;
    if (++id == 0) id = 1;
    return id;
}

// Values are stored low byte first, and get32 reads them back in the same order.
void put16(std::span<char, kSearchRecordBytes> b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::span<char, kSearchRecordBytes> b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
std::uint32_t get32(std::span<const char, kSearchRecordBytes> b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + k])) << (8 * k);
    return v;
}

// Search state in the reserved bytes: the drive letter, the search's id
// (bytes 13..16) and the index of the next match (bytes 17..20).
void fill_record(std::span<char, kSearchRecordBytes> b, std::uint32_t id, std::uint32_t next,
                 const DosEntry& e) {
    // The bytes before the attribute are cleared first, so only the drive letter, the id and the
    // next index remain in the reserved area.
    std::fill(b.begin(), b.begin() + kFindAttr, '\0');
    b[0] = kDrive;
    put32(b, 13, id);
    put32(b, 17, next);
    b[kFindAttr] = static_cast<char>(e.attr);
    put16(b, kFindTime, e.time);
    put16(b, kFindDate, e.date);
    put32(b, kFindSize, e.size);
    // The name is copied with at most 12 characters, and the rest of the record is filled with
    // zeros, which also ends the name.
    std::fill(b.begin() + kFindName, b.end(), '\0');
    const std::size_t n = std::min<std::size_t>(e.name.size(), 12);
    std::copy_n(e.name.begin(), n, b.begin() + kFindName);
}

} // namespace

i16 getdrive() {
    return kDrive;
}

// Only the low byte is compared, so any value whose low byte is 'C' is accepted.
i16 setdrive(i16 letter) {
    const int l = letter & 0xFF;
    return l == kDrive ? 0 : -1;
}

// Falls back to "." when the current directory is gone. Returns -1 when the free space cannot be
// read.
std::int32_t diskfree() {
    const std::string cwd = platform::current_directory();
    auto free = platform::free_space(cwd.empty() ? "." : cwd);
    if (!free) return -1;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(*free, kMaxSigned32));
}

i16 curdir(i16 letter, std::span<char, kCurdirBytes> buffer) {
    const int l = letter & 0xFF;
    if (l >= 'A' && l <= 'Z' && l != kDrive) return -1;
    const std::string cwd = platform::current_directory();
    if (cwd.empty()) return -1;
    std::string dos = cwd.size() > 1 ? cwd.substr(1) : "";
    std::replace(dos.begin(), dos.end(), '/', '\\');
    if (dos.size() + 1 > buffer.size()) return -1;
    std::copy(dos.begin(), dos.end(), buffer.begin());
    buffer[dos.size()] = '\0';
    return 0;
}

i16 changedir(std::string_view path) {
    path = until_zero(path);
    if (path.empty()) return -1;
    auto dir = resolve(path);
    if (!dir || !platform::change_directory(*dir)) return -1;
    return 0;
}

// Splits off the directory part. Worked examples: "C:\DIR\*.BAS" gives "C:\DIR\" and "*.BAS";
// "C:*.*" gives "C:" and "*.*"; a bare name leaves the directory part empty, which means the
// current directory.
i16 findfirst(i16 attr, std::string_view pattern, std::span<char, kSearchRecordBytes> buffer) {
    pattern = until_zero(pattern);
    std::size_t cut = pattern.find_last_of("\\/");
    std::string_view dirpart, name;
    if (cut != std::string_view::npos) {
        dirpart = pattern.substr(0, cut + 1);
        name = pattern.substr(cut + 1);
    } else if (pattern.size() >= 2 && pattern[1] == ':') {
        dirpart = pattern.substr(0, 2);
        name = pattern.substr(2);
    } else {
        name = pattern;
    }
    auto dir = resolve(dirpart);
    if (!dir) return kDosPathNotFound;
    // Chooses the error for an empty result: "no more files" for a wildcard or an empty name,
    // "file not found" for a literal name.
    const bool wild = name.empty() || name.find_first_of("*?") != std::string_view::npos;
    auto listing = dos_listing(*dir, true);
    if (!listing) return kDosPathNotFound;
    const auto pat = fcb_form(name, true);
    Search s{next_search_id(), {}};
    if (!name.empty()) {
        for (auto& e : *listing)
            if (attr_match(e.attr, attr) && fcb_match(pat, fcb_form(e.name, false)))
                s.matches.push_back(std::move(e));
    }
    if (s.matches.empty()) return wild ? kDosNoMoreFiles : kDosFileNotFound;
    // The next index starts at 1, because match 0 is the one written here.
    fill_record(buffer, s.id, 1, s.matches[0]);
    auto& kept = searches();
    kept.push_back(std::move(s));
    // Only the 16 newest searches are kept. Records from older ones get "no more files" from
    // findnext.
    while (kept.size() > kKeptSearches)
        kept.pop_front();
    return 0;
}

i16 findnext(std::span<char, kSearchRecordBytes> buffer) {
    const std::uint32_t id = get32(buffer, 13);
    const std::uint32_t next = get32(buffer, 17);
    for (const auto& s : searches()) {
        if (s.id != id) continue;
        // Once the matches are used up the record is left unchanged, so later calls keep returning
        // "no more files".
        if (next >= s.matches.size()) return kDosNoMoreFiles;
        fill_record(buffer, id, next + 1, s.matches[next]);
        return 0;
    }
    // A record whose id is not in the queue (too old, or not from findfirst) ends the search the
    // same way.
    return kDosNoMoreFiles;
}

i16 findfirst(i16 attr, std::string_view pattern, std::string& buffer) {
    // A string shorter than a record starts no search, and only its first kSearchRecordBytes bytes
    // are used.
    if (buffer.size() < kSearchRecordBytes) return kDosNoMoreFiles;
    return findfirst(attr, pattern,
                     std::span<char, kSearchRecordBytes>(buffer.data(), kSearchRecordBytes));
}

i16 findnext(std::string& buffer) {
    if (buffer.size() < kSearchRecordBytes) return kDosNoMoreFiles;
    return findnext(std::span<char, kSearchRecordBytes>(buffer.data(), kSearchRecordBytes));
}

} // namespace luminar
