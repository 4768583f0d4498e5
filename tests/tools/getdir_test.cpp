// getdir and dirprt over a directory that the test builds.
#include "tools/dirprt.h"
#include "tools/getdir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/core.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/session.h"
#include "tempdir.h"
#include "tools/dos.h"

using namespace luminar;

namespace {

// The texts that the console printed since trace line `from`.
std::vector<std::string> printed_since(std::size_t from) {
    // Each trace line is read as a time, a kind and, for "print" lines, a row, a column and the
    // text; other kinds are skipped. getline keeps the space before the text, which substr(1)
    // drops, and an empty print stays "".
    std::vector<std::string> out;
    const auto& lines = platform::trace_lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string time, what;
        int row = 0, col = 0;
        in >> time >> what;
        if (what != "print") continue;
        in >> row >> col;
        std::string text;
        std::getline(in, text);
        out.push_back(text.empty() ? "" : text.substr(1));
    }
    return out;
}

// Every test gets a fresh headless session in graphics mode with reset drawing state, stopped
// again in TearDown; the temp folder t is a member, so it outlives TearDown.
class DirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        platform::set_graphics_mode();
        reset_drawinfo();
    }
    void TearDown() override { platform::stop(); }

    testutil::TempDir t;
};

} // namespace

TEST_F(DirTest, GetdirCountsDotEntriesAndLaysOutNames) {
    t.dir("sub");
    t.file("sub/one.txt", 10);
    t.file("sub/two.txt", 20);
    t.dir("sub/inner");
    std::string path = t.path() + "/sub/*.*";
    // count starts at -7 so that the test sees getdir overwrite it.
    i16 attr = 16, count = -7;
    std::vector<direntry> entries;
    getdir(path, attr, entries, count);
    // The count covers ".", "..", "inner", "one.txt" and "two.txt"; the vector holds one extra
    // spare record after them.
    ASSERT_EQ(count, 5);
    ASSERT_EQ(entries.size(), 6u);
    // getdir appends a zero byte to the path, and a second call adds no further one.
    EXPECT_EQ(path.back(), '\0');
    // The text is 8 base columns, a dot and 3 extension columns; names without an extension, such
    // as the dot entries, are padded with spaces to 12 and have no dot.
    EXPECT_EQ(entries[0].text(), ".           ");
    EXPECT_EQ(entries[1].text(), "..          ");
    EXPECT_EQ(entries[2].text(), "inner       ");
    EXPECT_EQ(entries[3].text(), "one     .txt");
    EXPECT_EQ(entries[3].size, 10);
    EXPECT_EQ(entries[4].text(), "two     .txt");
    for (int i : {0, 1, 2})
        EXPECT_EQ(entries[i].attr & 16, 16);
    EXPECT_EQ(entries[5].text(), std::string(12, '\0')) << "the spare record is all zero";
    EXPECT_EQ(entries[5].size, 0);

    const std::string before = path;
    getdir(path, attr, entries, count);
    EXPECT_EQ(path, before) << "no second zero byte";
    EXPECT_EQ(count, 5);

    std::string none = t.path() + "/sub/*.xyz";
    getdir(none, attr, entries, count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(entries.size(), 1u);
    // With no match, the single record holds 12 spaces and year 0, unlike the all-zero spare
    // record after a list.
    EXPECT_EQ(entries[0].text(), std::string(12, ' '));
    EXPECT_EQ(entries[0].year, 0);

    // An unknown drive gives the same result as no match: count 0 and one record.
    std::string bad = "Q:\\*.*";
    getdir(bad, attr, entries, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(entries.size(), 1u);
}

TEST_F(DirTest, DirprtListsLikeTheDosDirectoryCommand) {
    t.dir("sub");
    const std::string s = t.path() + "/sub/";
    t.file("sub/A.B", 5);
    testutil::set_local_mtime(s + "A.B", 2015, 3, 4, 0, 5, 0);
    t.file("sub/prog.bas", 1234);
    testutil::set_local_mtime(s + "prog.bas", 1991, 12, 5, 12, 0, 0);
    t.file("sub/README", 100);
    testutil::set_local_mtime(s + "README", 2001, 1, 31, 23, 59, 58);
    t.file("sub/A rather long name.text", 0);
    std::filesystem::resize_file(s + "A rather long name.text", 123456789);
    testutil::set_local_mtime(s + "A rather long name.text", 1999, 10, 9, 9, 9, 0);
    t.dir("sub/deeper");
    testutil::set_local_mtime(s + "deeper", 2020, 6, 7, 15, 7, 0);
    // The folder times are set last, because creating the files inside would change them. ".."
    // shows the parent's 1980 time and "." shows sub's own.
    testutil::set_local_mtime(s, 2010, 11, 30, 1, 0, 0);
    testutil::set_local_mtime(t.path(), 1980, 1, 1, 13, 30, 0);

    std::string path = "C:" + s + "*.*";
    // 16 + 64 is 80, and masked to its low six bits, 80 & 63 leaves 16.
    i16 attr = 16 + 64, count = 0;
    std::vector<direntry> entries;
    const std::size_t mark = platform::trace_lines().size();
    dirprt(path, attr, entries, count);
    EXPECT_EQ(attr, 16) << "the mask keeps its low six bits";
    EXPECT_EQ(count, 7);

    const auto lines = printed_since(mark);
    // The order follows the host names: "A rather long name.text" sorts before "A.B" because a
    // space comes before a dot. The 8-place size keeps only the last eight digits, the hours are
    // 12-hour with a/p (0:05 shows as 12:05a), and the used total 5 + 1234 + 100 + 123456789 =
    // 123458128 adds nothing for folders.
    const std::vector<std::string> expect = {
        " Volume in drive C is '           '",
        " Directory of C:" + s + "*.*",
        "",
        ".            <DIR>    11-30-10  1:00a",
        "..           <DIR>     1-01-80  1:30p",
        "ARATHE~1.TEX 23456789 10-09-99  9:09a",
        "A       .B          5  3-04-15 12:05a",
        "README            100  1-31-01 11:59p",
        "deeper       <DIR>     6-07-20  3:07p",
        "prog    .bas     1234 12-05-91 12:00p",
        lines.size() > 10 ? lines[10] : "",
        "                  123458128 bytes used",
    };
    EXPECT_EQ(lines, expect);
    // The free space (which other programs may change meanwhile) right-aligned in ten places.
    ASSERT_GT(lines.size(), 10u);
    const std::string& summary = lines[10];
    // The summary is "        7 File(s)" (17 characters), then ten places of free space, then "
    // bytes free" (11 characters).
    ASSERT_EQ(summary.size(), 17u + 10u + 11u);
    EXPECT_TRUE(summary.starts_with("        7 File(s)"));
    EXPECT_TRUE(summary.ends_with(" bytes free"));
    const long long free = std::stoll(summary.substr(17, 10));
    EXPECT_EQ(summary.substr(17, 10),
              std::string(10 - std::to_string(free).size(), ' ') + std::to_string(free));
    EXPECT_GE(free, 0);

    // The path now ends with its zero byte; the lines the console gets are
    // the same but for that.
    EXPECT_EQ(path.back(), '\0');
    EXPECT_EQ(entries[6].text(), "prog    .bas");
    EXPECT_EQ(entries[6].hour, 12);
    EXPECT_EQ(entries[6].second, 0);
    // entries[4] is README, whose 58 seconds are stored as 29.
    EXPECT_EQ(entries[4].second, 29) << "seconds are stored halved";
}

TEST_F(DirTest, DirprtWithoutDriveLetterAndOverflowingTotal) {
    t.dir("sub");
    t.file("sub/x", 0);
    std::error_code ec;
    // Two sparse files of 1.5 GB: the total passes nine digits.
    for (const char* n : {"sub/big1", "sub/big2"}) {
        t.file(n, 0);
        std::filesystem::resize_file(t / n, 1500000000ull, ec);
    }
    ASSERT_FALSE(ec);
    std::string path = t.path() + "/sub/*";
    i16 attr = 0, count = 0;
    std::vector<direntry> entries;
    const std::size_t mark = platform::trace_lines().size();
    dirprt(path, attr, entries, count);
    const auto lines = printed_since(mark);
    // Attribute 0 leaves out the folders and the dot entries, and "*" matches only names without
    // an extension, so there are three header lines, three entries, the summary and the total.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], " Volume in drive / is '           '");
    // 1500000000 has ten digits, so the eight places keep "00000000".
    EXPECT_EQ(lines[3].substr(0, 22), "big1         00000000 ")
        << "a size past eight places loses its leading digits";
    // The total 3000000000 is too wide for its field and is printed with a leading '%'.
    EXPECT_EQ(lines[7], "                  %3000000000 bytes used");
}

// Files appear while getdir reads: the array keeps the first count's room
// and count always names the last filled record.
TEST_F(DirTest, GetdirStaysInItsArrayWhileTheDirectoryGrows) {
    t.dir("grow");
    std::atomic<bool> stop{false};
    std::thread maker([&] {
        // The maker thread stops after 400 files or once stop is set, so join returns soon after
        // the loop.
        for (int i = 0; i < 400 && !stop; ++i)
            t.file("grow/f" + std::to_string(i), 1);
    });
    for (int round = 0; round < 40; ++round) {
        std::string path = t.path() + "/grow/*.*";
        i16 attr = 0, count = 0;
        std::vector<direntry> entries;
        getdir(path, attr, entries, count);
        // Whatever appears during the read, the vector holds exactly count filled records plus the
        // spare one.
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(count) + 1);
        for (i16 i = 0; i < count; ++i)
            EXPECT_EQ(entries[i].name[0], 'f');
        // The record at index count is the zeroed spare, even when more files arrived after the
        // count was taken.
        if (count > 0) { EXPECT_EQ(entries[count].name[0], '\0'); }
    }
    stop = true;
    maker.join();
}
