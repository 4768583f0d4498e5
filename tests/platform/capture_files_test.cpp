// Screen capture and block copy bounds, point, and the file services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/capture.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/session.h"

namespace {

namespace fs = std::filesystem;

class Capture : public ::testing::Test {
  protected:
    // Each session starts headless in graphics mode. Because 251 does not divide 320, each screen
    // row of i % 251 is shifted from the row above, so a block copied to the wrong place shows up
    // as a difference.
    void SetUp() override {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        platform::set_graphics_mode();
        for (int i = 0; i < platform::kScreenBytes; ++i)
            platform::screen()[i] = static_cast<std::uint8_t>(i % 251);
    }
    void TearDown() override { platform::stop(); }
};

TEST_F(Capture, CornersInAnyOrderGiveTheSameBlock) {
    std::vector<std::int16_t> a(16, -1), b(16, -1);
    // The first word holds the width times 8 (3 gives 24) and the second the height. The 9 pixels
    // follow row after row, two to a word with the low byte first, in words 2 to 6.
    platform::capture(10, 20, 12, 22, a); // 3 x 3: 9 pixels, 7 words
    platform::capture(12, 20, 10, 22, b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[0], 24);
    EXPECT_EQ(a[1], 3);
    const std::uint8_t* s = platform::screen();
    EXPECT_EQ(a[2] & 0xFF, s[10 + 320 * 20]);
    EXPECT_EQ((a[2] >> 8) & 0xFF, s[11 + 320 * 20]);
    // Pixel 8, which is (12, 22), falls in the low byte of word 2 + 8 / 2 = 6. Rows carry no
    // padding, so row 1 starts in the high byte of word 3.
    EXPECT_EQ(a[6] & 0xFF, s[12 + 320 * 22]);
    // The high byte of word 6 keeps the 0xFF from -1, and the arithmetic shift sign-extends it
    // back to -1.
    EXPECT_EQ(a[6] >> 8, -1); // the byte after the block is untouched
    EXPECT_EQ(a[7], -1);
    // Drawn back elsewhere, unchanged.
    platform::put_block(100, 100, a);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(s[100 + x + 320 * (100 + y)], s[10 + x + 320 * (20 + y)]);
    EXPECT_EQ(platform::point(100, 100), s[10 + 320 * 20]);
}

TEST_F(Capture, WholeScreenRoundTrip) {
    // 2 size words plus 64000 pixels at two per word gives 32002.
    std::vector<std::int16_t> block(platform::block_words(320, 200));
    EXPECT_EQ(block.size(), 32002u);
    // The corners are given bottom-right first and still describe the whole screen.
    platform::capture(319, 199, 0, 0, block);
    // 320 pixels times 8 gives 2560.
    EXPECT_EQ(block[0], 2560);
    std::vector<std::uint8_t> before(platform::screen(), platform::screen() + 64000);
    std::fill(platform::screen(), platform::screen() + 64000, 0);
    platform::put_block(0, 0, block);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::screen()));
}

TEST_F(Capture, OutOfBoundsRequestsThrowAndWriteNothing) {
    std::vector<std::int16_t> small(6, 9);
    // A 3 by 3 block needs 2 + 5 = 7 words. The check comes before any write, so all six 9s
    // survive.
    EXPECT_THROW(platform::capture(0, 0, 2, 2, small), platform::PlatformError); // needs 7
    EXPECT_EQ(small, std::vector<std::int16_t>(6, 9));
    std::vector<std::int16_t> big(100);
    // Corners must lie within 0 to 319 and 0 to 199; -1, 320 and 200 each lie just outside.
    EXPECT_THROW(platform::capture(-1, 0, 2, 2, big), platform::PlatformError);
    EXPECT_THROW(platform::capture(0, 0, 320, 2, big), platform::PlatformError);
    EXPECT_THROW(platform::capture(0, 200, 2, 2, big), platform::PlatformError);
    // A block whose size words claim more than the array holds.
    std::vector<std::int16_t> liar = {8 * 10, 10, 0, 0};
    EXPECT_THROW(platform::put_block(0, 0, liar), platform::PlatformError);
    std::vector<std::int16_t> one = {8};
    // A lone word has no height word.
    EXPECT_THROW(platform::put_block(0, 0, one), platform::PlatformError);
    // A block that would leave the screen.
    platform::capture(0, 0, 3, 3, big);
    EXPECT_THROW(platform::put_block(317, 0, big), platform::PlatformError);
    EXPECT_THROW(platform::put_block(0, -1, big), platform::PlatformError);
    platform::put_block(316, 196, big); // fits exactly
    // Empty blocks draw nothing.
    std::vector<std::int16_t> empty = {0, 5};
    platform::put_block(0, 0, empty);
}

TEST_F(Capture, PointOutsideIsMinusOne) {
    // point returns -1 for any coordinate off the 320 by 200 screen; (319, 199) is the last byte,
    // 63999.
    EXPECT_EQ(platform::point(-1, 0), -1);
    EXPECT_EQ(platform::point(320, 0), -1);
    EXPECT_EQ(platform::point(0, 200), -1);
    EXPECT_EQ(platform::point(319, 199), platform::screen()[63999]);
}

class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own directory, named from the random seed and the test name and wiped
        // before use, so leftovers from another test or run cannot affect the directory count
        // checks.
        dir_ =
            fs::temp_directory_path() /
            ("platform_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // The file is read in binary mode so that the "\r\n" line ends arrive as written.
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir_;
};

TEST_F(Files, OutputFileReplacesOnlyOnCommit) {
    std::string target = path("out.txt");
    { std::ofstream(target) << "old"; }
    {
        platform::OutputFile f(target);
        f.write_line("new");
        // Destroyed without commit, e.g. by an exception while writing.
    }
    EXPECT_EQ(slurp(target), "old");
    // A count of one file shows that the uncommitted write left nothing beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    {
        platform::OutputFile f(target);
        f.write_line("line 1");
        f.write("x");
        f.commit();
    }
    // write_line ends its text with "\r\n", while write adds no line end.
    EXPECT_EQ(slurp(target), "line 1\r\nx");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Files, FailuresNameTheFile) {
    std::string missing = path("no/such/dir/file.txt");
    try {
        platform::OutputFile f(missing);
        FAIL() << "created " << missing;
    } catch (const platform::PlatformError& e) {
        // Every failure message contains the path, as the full string or at least the file name.
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    try {
        platform::InputFile f(path("absent.bin"));
        FAIL();
    } catch (const platform::PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.bin"), std::string::npos) << e.what();
    }
    // try_open on a directory returns an empty optional rather than throwing, and file_exists is
    // false for a directory.
    EXPECT_FALSE(platform::InputFile::try_open(dir_.string()).has_value());
    EXPECT_FALSE(platform::file_exists(dir_.string()));
    platform::remove_file(path("absent.bin")); // nothing to delete is no error
    fs::create_directory(path("sub"));
    // Removing a directory is refused with an error and leaves it in place.
    EXPECT_THROW(platform::remove_file(path("sub")), platform::PlatformError);
    EXPECT_TRUE(fs::is_directory(path("sub")));
}

TEST_F(Files, InputFileReadsAndSeeks) {
    std::string p = path("bytes.bin");
    { std::ofstream(p, std::ios::binary) << std::string("0123456789", 10); }
    platform::InputFile f(p);
    EXPECT_EQ(f.length(), 10);
    EXPECT_EQ(f.read(4), "0123");
    // read returns at most the bytes left, and an empty string once at the end.
    EXPECT_EQ(f.read(100), "456789");
    EXPECT_EQ(f.read(1), "");
    f.seek(8);
    EXPECT_EQ(f.read(5), "89");
    // Seeking past the end is not an error; later reads are simply empty.
    f.seek(50);
    EXPECT_EQ(f.read(5), "");
    f.seek(0);
    EXPECT_EQ(f.read(2), "01");
    EXPECT_TRUE(platform::file_exists(p));
    platform::remove_file(p);
    EXPECT_FALSE(platform::file_exists(p));
}

} // namespace
