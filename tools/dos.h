// DOS services over the host's file system: current drive, drive switch,
// free space, current directory, change directory, and the directory search
// (findfirst / findnext) that fills the 43-byte DOS search record.
//
// How the host maps onto DOS:
// - There is one drive, C (letter code 67). Its root directory is the host's
//   root "/", its current directory is the process's current directory.
//   When that directory has been deleted, relative paths are not found
//   (3 for a search) rather than taken from the root.
//   Every other letter "A".."Z" names a drive that does not exist.
// - Paths may use "\" or "/"; a leading "C:" or "c:" names the drive (any
//   other drive letter is a path that is not found). Each path component is
//   looked up as it stands, then, when the host has no such name, without
//   regard to case or by its short alias (below), so that names that a
//   search returned can be used in paths again.
// - Names are given as the host spells them (case kept) when they have the
//   8.3 form (1..8 name characters, at most one dot, 0..3 extension
//   characters, none of the characters DOS refuses). Any other name gets a
//   DOS-style short alias: the name and extension upper-cased, without
//   spaces and inner dots, other refused or non-ASCII characters turned
//   into "_", the name cut so that "~N" fits in 8 characters, the extension
//   cut to 3 (for example "Long file name.text" becomes "LONGFI~1.TEX").
//   N counts from 1 in name order and skips names already taken in that
//   directory, so aliases are stable while the directory does not change.
// - Wildcards match as DOS matches them, on the 8.3 name: the pattern and
//   the name are laid out as 8 + 3 characters, "*" fills the rest of its
//   part with "?", "?" matches any one character or a blank place, case
//   does not count. So "*.*" matches every name and "*" only names without
//   an extension.
// - Attributes: 16 for a directory, 2 (hidden) for a name beginning with a
//   dot, 1 (read-only) when the owner may not write it, 32 (archive) for
//   every file that is not a directory. Directories other than the root
//   give "." and ".." first, as DOS does. The host has no volume labels: a
//   search for the attribute mask 8 alone finds nothing.
// - Times are the modification times in local time, packed as DOS packs
//   them; times before 1980 are given as 1980-01-01 00:00:00 and times after
//   2107 as 2107-12-31 23:59:58. Sizes of 2 GiB and more are given as
//   2,147,483,647, so that readers of the size as a signed 32-bit number
//   never see a negative size.
// - diskfree gives the bytes free to the program on the file system of the
//   current directory, at most 2,147,483,647 (the largest positive value of
//   its signed 32-bit result, whose -1 means failure).
// - The search state kept in the record's 21 reserved bytes names a list of
//   matches that findfirst took; the last 16 searches are kept. A findnext on
//   a record whose search is no longer kept (or was never begun) finds
//   nothing (18). A pattern whose directory does not exist or cannot be
//   read gives 3; a directory with no match gives 2 when the name has no
//   wildcard and 18 when it has one (also for an empty name).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace luminar {

using i16 = std::int16_t;

inline constexpr std::size_t kSearchRecordBytes = 43; // a search record: findfirst, findnext
inline constexpr std::size_t kCurdirBytes = 64;       // curdir's path buffer

// DOS error codes that the searches return.
inline constexpr i16 kDosFileNotFound = 2;
inline constexpr i16 kDosPathNotFound = 3;
inline constexpr i16 kDosNoMoreFiles = 18;

// Offsets of the search record's fields.
inline constexpr std::size_t kFindAttr = 21;
inline constexpr std::size_t kFindTime = 22;
inline constexpr std::size_t kFindDate = 24;
inline constexpr std::size_t kFindSize = 26;
inline constexpr std::size_t kFindName = 30;

// The letter code of the current drive (67, "C").
i16 getdrive();

// Makes the drive whose letter code is the low byte of letter current: 0,
// or -1 (drive left as it was) for a letter outside "A".."Z" or a drive
// that does not exist.
i16 setdrive(i16 letter);

// Free bytes of the current drive (capped at 2,147,483,647); -1 on failure.
std::int32_t diskfree();

// Writes the current directory of the drive named by letter (any value
// outside "A".."Z": the current drive) into buffer, zero-terminated,
// without drive and leading "\"; the root is the empty string. 0, or -1
// (buffer unchanged) for a drive that does not exist, a path that does
// not fit the 64 bytes, or a current directory that no longer exists.
i16 curdir(i16 letter, std::span<char, kCurdirBytes> buffer);

// Changes the current directory (path up to its first zero byte): 0, or -1.
i16 changedir(std::string_view path);

// Begins a search for the entries that match pattern (up to its first zero
// byte) and attr; the first one goes into the record. 0, or the DOS error
// code (the record is then left as it was).
i16 findfirst(i16 attr, std::string_view pattern, std::span<char, kSearchRecordBytes> buffer);

// Puts the next entry of the search begun in the record into it: 0, or 18.
i16 findnext(std::span<char, kSearchRecordBytes> buffer);

// The same for a record kept in a string; a string shorter than the record
// finds nothing (18) and is left as it was.
i16 findfirst(i16 attr, std::string_view pattern, std::string& buffer);
i16 findnext(std::string& buffer);

} // namespace luminar
