// Directory searches over large and awkward folders: many long names that
// share their start, a deleted current folder, a folder that cannot be read.
#include "tools/dos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/hostfs.h"
#include "tempdir.h"

using namespace luminar;

namespace {

using Record = std::array<char, kSearchRecordBytes>;

std::vector<std::string> search(i16 attr, const std::string& pattern, i16* first = nullptr) {
    std::vector<std::string> names;
    Record r;
    r.fill(' ');
    i16 rc = findfirst(attr, pattern, r);
    if (first) *first = rc;
    for (; rc == 0; rc = findnext(r)) {
        std::string n(r.data() + kFindName, 13);
        names.push_back(n.substr(0, n.find('\0')));
    }
    return names;
}

void touch(const std::string& p) {
    std::ofstream(p) << "";
}

// The aliases of a folder's long names by the rule alone: in name order,
// the first "~N" from 1 up whose alias is not taken by an 8.3 name or an
// earlier alias. For names that are upper case and plain already.
std::vector<std::string> aliases_by_rule(std::vector<std::string> names,
                                         const std::set<std::string>& short_names) {
    std::sort(names.begin(), names.end());
    std::unordered_set<std::string> taken(short_names.begin(), short_names.end());
    std::vector<std::string> out;
    for (const auto& n : names) {
        const auto dot = n.rfind('.');
        const std::string base = n.substr(0, dot), ext = n.substr(dot + 1);
        for (unsigned k = 1;; ++k) {
            const std::string tail = "~" + std::to_string(k);
            const std::string alias = base.substr(0, 8 - tail.size()) + tail + "." + ext;
            if (taken.insert(alias).second) {
                out.push_back(alias);
                break;
            }
        }
    }
    return out;
}

TEST(DosListing, TenThousandNamesSharingTheirStartGetEveryAliasInTurn) {
    testutil::TempDir t;
    std::vector<std::string> expect;
    for (int i = 0; i < 10000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "SHAREDNAME%05d.DAT", i);
        touch(t / name);
        const std::string k = std::to_string(i + 1);
        expect.push_back(std::string("SHAREDNAME").substr(0, 7 - k.size()) + "~" + k + ".DAT");
    }
    EXPECT_EQ(search(0, t.path() + "/*.*"), expect);
    EXPECT_EQ(expect[9999], "SH~10000.DAT");
}

TEST(DosListing, AliasesOfMixedStartsAndPlantedShortNamesFollowTheRule) {
    testutil::TempDir t;
    // Starts that share five characters meet at ~10 and beyond; real 8.3
    // names sit where aliases would go.
    std::vector<std::string> long_names;
    for (const char* start : {"ABCDEFGH", "ABCDEGHI", "ABCDXYZW", "ABCDEF"})
        for (int i = 0; i < 40; ++i)
            for (const char* ext : {"TXT", "TX"})
                long_names.push_back(std::string(start) + "LONG" + std::to_string(100 + i) + "." +
                                     ext);
    const std::set<std::string> short_names = {"ABCDEF~3.TXT", "ABCDE~10.TXT", "ABCDE~11.TXT",
                                               "ABCD~100.TX", "ABCDEG~1.TXT"};
    for (const auto& n : long_names)
        touch(t / n);
    for (const auto& n : short_names)
        touch(t / n);

    std::vector<std::string> got;
    for (const auto& n : search(0, t.path() + "/*.*"))
        if (!short_names.count(n)) got.push_back(n);
    EXPECT_EQ(got, aliases_by_rule(long_names, short_names));
}

TEST(DosListing, DeletedCurrentFolderListsNothingRatherThanTheRoot) {
    testutil::TempDir t;
    t.dir("gone");
    touch(t / "gone/inside.txt");
    ASSERT_EQ(::chdir((t / "gone").c_str()), 0);
    std::filesystem::remove_all(t / "gone");

    i16 rc = 0;
    EXPECT_TRUE(search(16, "*.*", &rc).empty());
    EXPECT_EQ(rc, kDosPathNotFound);
    search(16, "C:*.*", &rc);
    EXPECT_EQ(rc, kDosPathNotFound);
    std::array<char, kCurdirBytes> buf;
    buf.fill('#');
    EXPECT_EQ(curdir(0, buf), -1);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(platform::listing_problem(""), "the current folder was deleted");
    // Absolute paths still work.
    EXPECT_FALSE(search(16, t.path() + "/*.*").empty());
}

TEST(DosListing, UnreadableFolderIsNotFoundNotEmpty) {
    testutil::TempDir t;
    t.dir("locked");
    touch(t / "locked/secret.txt");
    ::chmod((t / "locked").c_str(), 0);
    const std::string locked = t / "locked";
    // Run as a user without rights: root reads any folder. The child
    // reports through its exit code.
    const auto look = [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::exit(3);
        i16 rc = 0;
        const bool empty = search(16, locked + "/*.*", &rc).empty();
        const std::string why = platform::listing_problem(locked);
        std::fprintf(stderr, "[%d %s]", rc, why.c_str());
        std::exit(empty && rc == kDosPathNotFound ? 0 : 1);
    };
    EXPECT_EXIT(look(), ::testing::ExitedWithCode(0),
                "\\[3 cannot read .*locked: Permission denied\\]");
    ::chmod((t / "locked").c_str(), 0700);
}

} // namespace
