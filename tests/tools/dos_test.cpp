// DOS services over the host file system: drives, current directory, the
// search record and DOS wildcard matching.
#include "tools/dos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tempdir.h"

using namespace luminar;

namespace {

using Record = std::array<char, kSearchRecordBytes>;

// Reads the 13-byte name field at kFindName and cuts it at the first zero byte; a field with no
// zero byte stays whole, since find then returns npos and substr keeps everything.
std::string name_of(const Record& r) {
    std::string n(r.data() + kFindName, 13);
    return n.substr(0, n.find('\0'));
}
// Builds a little-endian 16-bit value from two bytes. Each byte is cast to unsigned char first, so
// a byte above 127 is not sign-extended into the high bits; for example, bytes 0xD2 0x04 give
// 1234.
unsigned word(const Record& r, std::size_t at) {
    return static_cast<unsigned char>(r[at]) | (static_cast<unsigned char>(r[at + 1]) << 8);
}

// Every name a search finds, in order.
std::vector<std::string> search(i16 attr, const std::string& pattern) {
    std::vector<std::string> names;
    Record r;
    r.fill(' ');
    // The loop ends on the first nonzero code, so a failing findfirst and kDosNoMoreFiles from
    // findnext both just end the list, and a search that finds nothing returns an empty vector.
    for (i16 rc = findfirst(attr, pattern, r); rc == 0; rc = findnext(r))
        names.push_back(name_of(r));
    return names;
}

// Used where the order of matches is not under test; equal names collapse into one.
std::set<std::string> as_set(const std::vector<std::string>& v) {
    return {v.begin(), v.end()};
}

} // namespace

TEST(DosDrive, OneDriveC) {
    // 67 is the character code of 'C', the only drive.
    EXPECT_EQ(getdrive(), 67);
    EXPECT_EQ(setdrive('C'), 0);
    // 0x100 + 'C' is 323, and its low byte 0x43 is 'C', so the call succeeds.
    EXPECT_EQ(setdrive(0x100 + 'C'), 0) << "only the low byte counts";
    // Lower-case letters, other drive letters, zero, -1 and '[' (the character after 'Z') are all
    // refused, and the current drive must still be C after each one.
    for (i16 bad : {i16{'a'}, i16{'c'}, i16{'A'}, i16{'D'}, i16{'Z'}, i16{0}, i16{-1}, i16{'['}}) {
        EXPECT_EQ(setdrive(bad), -1) << bad;
        EXPECT_EQ(getdrive(), 67);
    }
    // diskfree returns a signed 32-bit count; the two bounds require it to be clamped at
    // 2147483647 rather than wrap negative on a large disk.
    const std::int32_t free = diskfree();
    EXPECT_GE(free, 0);
    EXPECT_LE(free, 2147483647);
}

TEST(DosDirectory, ChangeAndReadCurrentDirectory) {
    testutil::TempDir t;
    t.dir("sub");
    ASSERT_EQ(changedir(t.path()), 0);
    std::array<char, kCurdirBytes> buf;
    buf.fill('#');
    ASSERT_EQ(curdir(0, buf), 0);
    // The canonical path resolves links in the temp path, then loses its leading slash and has its
    // slashes turned into backslashes; for example, /tmp/x becomes tmp\x.
    std::string expect = std::filesystem::canonical(t.path()).string().substr(1);
    std::replace(expect.begin(), expect.end(), '/', '\\');
    // This is compared only when it fits the buffer, since a longer path makes curdir fail.
    if (expect.size() < kCurdirBytes) {
        EXPECT_EQ(std::string(buf.data()), expect) << "no drive, no leading backslash";
    }

    // The lower-case folder "sub" is found by the upper-case name.
    EXPECT_EQ(changedir("SUB\0junk"), 0) << "case does not count, the path ends at the zero";
    buf.fill('#');
    ASSERT_EQ(curdir('z', buf), 0) << "a lower-case letter asks for the current drive";
    // The result keeps the host spelling "sub", not the case that was typed.
    EXPECT_TRUE(std::string(buf.data()).ends_with("\\sub"));
    EXPECT_EQ(changedir(".."), 0);
    EXPECT_EQ(changedir("nosuch"), -1);
    // Only drive C exists, so a D: path is refused, and so is an empty path.
    EXPECT_EQ(changedir("D:\\"), -1);
    EXPECT_EQ(changedir(""), -1);

    buf.fill('#');
    EXPECT_EQ(curdir('D', buf), -1);
    EXPECT_EQ(buf[0], '#') << "a failing curdir leaves the buffer alone";

    // "C:\" maps to the host root, which curdir reports as a bare terminating zero.
    EXPECT_EQ(changedir("C:\\"), 0);
    ASSERT_EQ(curdir('C', buf), 0);
    EXPECT_EQ(buf[0], '\0') << "the root is the empty path";
}

TEST(DosDirectory, CurdirNeverOverrunsItsBuffer) {
    testutil::TempDir t;
    std::string deep = t.path();
    for (int i = 0; i < 8; ++i) {
        deep += "/directory" + std::to_string(i);
        std::filesystem::create_directory(deep);
    }
    // The test expects these eight nested levels to make the current path too long for
    // kCurdirBytes.
    ASSERT_EQ(changedir(deep), 0);
    // The span covers only the first kCurdirBytes bytes; the 8 bytes after it catch any write past
    // its end, and the all-'#' check also proves nothing was written inside the span.
    std::array<char, kCurdirBytes + 8> guarded;
    guarded.fill('#');
    EXPECT_EQ(curdir(0, std::span<char, kCurdirBytes>(guarded.data(), kCurdirBytes)), -1);
    EXPECT_TRUE(std::all_of(guarded.begin(), guarded.end(), [](char c) { return c == '#'; }));
}

TEST(DosSearch, RecordFields) {
    testutil::TempDir t;
    t.file("DATA.BIN", 1234);
    // The seconds are stored in 2-second units, so 31 becomes 15 in the time word.
    testutil::set_local_mtime(t / "DATA.BIN", 2015, 7, 14, 13, 45, 31);
    Record r;
    r.fill(' ');
    // A lower-case pattern finds the file, and the record carries the host name's spelling.
    ASSERT_EQ(findfirst(0, t.path() + "/data.bin", r), 0);
    EXPECT_EQ(name_of(r), "DATA.BIN");
    EXPECT_EQ(static_cast<unsigned char>(r[kFindAttr]), 32u) << "archive";
    // 13 << 11 is 26624 and 45 << 5 is 1440, so the word is 26624 + 1440 + 15 = 28079.
    EXPECT_EQ(word(r, kFindTime), (13u << 11) | (45u << 5) | 15u);
    // The year is counted from 1980: 35 << 9 is 17920, plus 7 << 5 (224) plus 14, which gives
    // 18158.
    EXPECT_EQ(word(r, kFindDate), ((2015u - 1980u) << 9) | (7u << 5) | 14u);
    // The 32-bit size is split over two words, low word first: 1234 and 0.
    EXPECT_EQ(word(r, kFindSize), 1234u);
    EXPECT_EQ(word(r, kFindSize + 2), 0u);
    EXPECT_EQ(findnext(r), kDosNoMoreFiles);
    EXPECT_EQ(findnext(r), kDosNoMoreFiles) << "and stays at the end";
}

TEST(DosSearch, AttributesAndDotEntries) {
    testutil::TempDir t;
    t.dir("sub");
    t.file("sub/one.txt", 1);
    t.file("sub/two.txt", 2);
    t.dir("sub/deeper");
    t.file("sub/.hidden", 3);
    t.file("sub/locked.txt", 4);
    ::chmod((t / "sub/locked.txt").c_str(), 0444);
    const std::string sub = t.path() + "/sub/";

    // With bit 16 the dot entries come first, then the names in order; .hidden is still left out
    // because it lacks bit 2.
    EXPECT_EQ(search(16, sub + "*.*"),
              (std::vector<std::string>{".", "..", "deeper", "locked.txt", "one.txt", "two.txt"}));
    EXPECT_EQ(search(0, sub + "*.*"),
              (std::vector<std::string>{"locked.txt", "one.txt", "two.txt"}))
        << "directories and hidden files only with their bits";
    // ".hidden" has no 8.3 form, so it shows as the alias HIDDEN~1, and only bit 2 lets it
    // through.
    EXPECT_EQ(as_set(search(2, sub + "*.*")).count("HIDDEN~1"), 1u) << "dot-files are hidden";
    EXPECT_TRUE(search(8, sub + "*.*").empty()) << "no volume labels on the host";

    Record r;
    r.fill(' ');
    ASSERT_EQ(findfirst(0, sub + "locked.txt", r), 0);
    // Mode 0444 gives 1 (read-only) + 32 (archive) = 33.
    EXPECT_EQ(static_cast<unsigned char>(r[kFindAttr]), 33u) << "read-only + archive";
    // A directory carries bit 16 alone, without the archive bit.
    ASSERT_EQ(findfirst(16, sub + "deeper", r), 0);
    EXPECT_EQ(static_cast<unsigned char>(r[kFindAttr]), 16u);
    // The plain "*" matches only names without an extension, so the first match is the hidden
    // file's alias, with 2 + 32 = 34.
    ASSERT_EQ(findfirst(2, sub + "*", r), 0);
    EXPECT_EQ(name_of(r), "HIDDEN~1");
    EXPECT_EQ(static_cast<unsigned char>(r[kFindAttr]), 34u);
}

TEST(DosSearch, WildcardsMatchAsDos) {
    testutil::TempDir t;
    // "abc.txtx" has a four-character extension, so searches see it only as the alias ABC~1.TXT.
    for (const char* n : {"A.B", "AB.C", "README", "read.me", "x.txt", "xy.txt", "abc.txtx"})
        t.file(n, 1);
    const std::string d = t.path() + "/";
    struct Case {
        const char* pattern;
        std::set<std::string> expect;
    };
    const Case cases[] = {
        {"*.*", {"A.B", "AB.C", "README", "read.me", "x.txt", "xy.txt", "ABC~1.TXT"}},
        {"*", {"README"}},
        {"*.", {"README"}},
        {"?.*", {"A.B", "x.txt"}},
        {"??.*", {"A.B", "AB.C", "x.txt", "xy.txt"}},
        {"*.TXT", {"x.txt", "xy.txt", "ABC~1.TXT"}},
        {"readme", {"README"}},
        {"R*.M?", {"read.me"}},
        {"RE*DME", {"README"}}, // "*" takes the rest of the name part
    };
    for (const auto& c : cases)
        EXPECT_EQ(as_set(search(0, d + c.pattern)), c.expect) << c.pattern;
}

TEST(DosSearch, ErrorsLeaveTheRecordAlone) {
    testutil::TempDir t;
    t.file("a.txt", 1);
    Record r;
    r.fill('#');
    // Each failure has its own code. A plain name that is absent gives file-not-found, a wildcard
    // with no match gives no-more-files, and a missing folder, a file used as a folder or an
    // unknown drive gives path-not-found; the shared record stays untouched throughout.
    EXPECT_EQ(findfirst(0, t.path() + "/nomatch.txt", r), kDosFileNotFound);
    EXPECT_EQ(findfirst(0, t.path() + "/*.xyz", r), kDosNoMoreFiles);
    EXPECT_EQ(findfirst(0, t.path() + "/nodir/*.*", r), kDosPathNotFound);
    EXPECT_EQ(findfirst(0, t.path() + "/a.txt/*.*", r), kDosPathNotFound);
    EXPECT_EQ(findfirst(0, "Q:\\*.*", r), kDosPathNotFound);
    EXPECT_EQ(findfirst(0, "", r), kDosNoMoreFiles);
    EXPECT_TRUE(std::all_of(r.begin(), r.end(), [](char c) { return c == '#'; }));

    Record fresh;
    fresh.fill(' ');
    EXPECT_EQ(findnext(fresh), kDosNoMoreFiles) << "a record no search began";

    // A 20-byte buffer is too small for a record, so it is refused and left as it was; in the
    // 50-byte buffer only the first 43 bytes are written.
    std::string small(20, ' ');
    EXPECT_EQ(findfirst(0, t.path() + "/*.*", small), kDosNoMoreFiles);
    EXPECT_EQ(small, std::string(20, ' '));
    std::string big(50, '#');
    ASSERT_EQ(findfirst(0, t.path() + "/*.*", big), 0);
    EXPECT_EQ(big.substr(43), std::string(7, '#')) << "only 43 bytes are written";
}

TEST(DosSearch, LongNamesGetAliasesThatFitAndWorkInPaths) {
    testutil::TempDir t;
    t.file("Long file name.text", 5);
    t.file("longfile_other.text", 6);
    // The first free alias skips ~1 because this file takes it, so the two long names share ~2 and
    // ~3.
    t.file("LONGFI~1.TEX", 7); // a real 8.3 name that the first alias must avoid
    t.dir("A directory with a long name");
    t.file("A directory with a long name/inside.txt", 8);
    // A 200-character base is cut to six characters before "~1"; the spaces in the folder name are
    // dropped, giving ADIREC~1.
    t.file(std::string(200, 'q') + ".c", 9);
    const std::string d = t.path() + "/";

    const auto names = as_set(search(16, d + "*.*"));
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "LONGFI~1.TEX", "LONGFI~2.TEX",
                                            "LONGFI~3.TEX", "ADIREC~1", "QQQQQQ~1.C"}));
    for (const auto& n : names)
        EXPECT_LE(n.size(), 12u);

    // Aliases work as path parts with backslash separators and in lower case, in absolute and
    // relative paths alike.
    EXPECT_EQ(search(0, d + "ADIREC~1\\*.*"), std::vector<std::string>{"inside.txt"});
    EXPECT_EQ(search(0, d + "longfi~2.tex").size(), 1u);
    EXPECT_EQ(changedir(d + "adirec~1"), 0);
    EXPECT_EQ(search(0, "*.TXT"), std::vector<std::string>{"inside.txt"});
    EXPECT_EQ(search(0, "..\\QQQQQQ~1.C").size(), 1u);
}

TEST(DosSearch, OldAndFutureTimesAndBigSizesAreClamped) {
    testutil::TempDir t;
    t.file("old.txt", 1);
    testutil::set_local_mtime(t / "old.txt", 1975, 6, 1, 12, 0, 0);
    Record r;
    r.fill(' ');
    ASSERT_EQ(findfirst(0, t / "old.txt", r), 0);
    // 1975 is before 1980, the first year a date word can hold, so the date clamps to 1-1-1980:
    // year offset 0, (1 << 5) | 1 = 33, and a zero time.
    EXPECT_EQ(word(r, kFindDate), (1u << 5) | 1u);
    EXPECT_EQ(word(r, kFindTime), 0u);

    // A sparse file of 3 GiB.
    { std::ofstream out(t / "big.bin", std::ios::binary); }
    std::error_code ec;
    // Sparse files may not be available; if resize fails, the size check is skipped.
    std::filesystem::resize_file(t / "big.bin", 3ull << 30, ec);
    if (!ec) {
        ASSERT_EQ(findfirst(0, t / "big.bin", r), 0);
        // 3 GiB does not fit a signed 32-bit size, so it is clamped to 0x7FFFFFFF: low word
        // 0xFFFF, high word 0x7FFF.
        EXPECT_EQ(word(r, kFindSize), 0xFFFFu);
        EXPECT_EQ(word(r, kFindSize + 2), 0x7FFFu);
    }
}
