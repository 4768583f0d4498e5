// savepcx: the header, the row encoding, the palette trailer, the screen and
// write mode left as they were, and replacing a file without losing it.
#include "imagefile/pcx.h"
#include "pcx_testkit.h"

#include "devices/devices.h"
#include "platform/errors.h"

#include <algorithm>
#include <csignal>
#include <random>
#include <sys/resource.h>

namespace {

using namespace pcxtest;

class SavePcx : public HeadlessPcxTest {};

// Sets row y from colour_of_x, any callable taking x; each result is cut to its low eight bits.
void fill_row(int y, auto colour_of_x) {
    std::uint8_t* s = platform::screen() + y * 320;
    for (int x = 0; x < 320; ++x)
        s[x] = static_cast<std::uint8_t>(colour_of_x(x));
}

void fill_all(std::uint8_t c) {
    for (int y = 0; y < 200; ++y)
        fill_row(y, [c](int) { return c; });
}

// The encoding of a row of 320 pixels of c: five runs of 63 (FFh c) and one of 5 (C5h c), 12
// bytes; the pair form holds for every c, C0h and above included.
Bytes solid_row(std::uint8_t c) {
    Bytes r;
    for (int i = 0; i < 5; ++i)
        r.insert(r.end(), {0xFF, c});
    r.insert(r.end(), {0xC5, c});
    return r;
}

// The expected file for the current palette and the given encoded rows.
Bytes expected_file(const Bytes& data) {
    PcxBuilder b; // the builder's defaults are the writer's header values
    b.data = data;
    const Palette dac = dac_copy();
    // The trailer holds the DAC's 6-bit values times 4; masking with 63 keeps six bits first, so
    // 63 becomes 252.
    for (std::size_t i = 0; i < dac.size(); ++i)
        b.palette[i] = (dac[i] & 63) * 4;
    return b.bytes();
}

TEST_F(SavePcx, SolidScreenWritesFiveFullRunsAndOneOfFivePerRow) {
    fill_all(5);
    set_dac(start_palette());
    luminar::savepcx(path("solid.pcx"));

    Bytes data;
    for (int y = 0; y < 200; ++y) {
        const Bytes r = solid_row(5);
        data.insert(data.end(), r.begin(), r.end());
    }
    const Bytes f = read_file(path("solid.pcx"));
    // 200 rows of 12 bytes: 128 + 2400 + 769 = 3297 bytes.
    ASSERT_EQ(f.size(), 128u + 200 * 12 + 769);
    EXPECT_EQ(f, expected_file(data));
    // The header fields the reader and other programs rely on.
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 16),
              Bytes({10, 5, 1, 8, 0, 0, 0, 0, 63, 1, 199, 0, 64, 1, 200, 0}));
    // Offset 65 holds the plane count, 66 and 67 the bytes a line, 320 = 64 + 1 x 256, low byte
    // first.
    EXPECT_EQ(f[65], 1);
    EXPECT_EQ(f[66], 64);
    EXPECT_EQ(f[67], 1);
    // The palette marker 12 stands 769 bytes before the end, ahead of the 768 palette bytes.
    EXPECT_EQ(f[f.size() - 769], 12);
}

TEST_F(SavePcx, RowEncodings) {
    struct Row {
        const char* what;
        int (*colour)(int x);
        Bytes (*encoded)();
    };
    // Each row pairs a colour of x with the bytes it must encode to; captureless lambdas convert
    // to the function pointers.
    const Row rows[] = {
        {"alternating 1 and 2: single bytes", [](int x) { return 1 + x % 2; },
         [] {
             Bytes r;
             for (int x = 0; x < 320; ++x)
                 r.push_back(std::uint8_t(1 + x % 2));
             return r;
         }},
        {"alternating 200 and 201: pairs C1h c", [](int x) { return 200 + x % 2; },
         [] {
             Bytes r;
             for (int x = 0; x < 320; ++x)
                 r.insert(r.end(), {0xC1, std::uint8_t(200 + x % 2)});
             return r;
         }},
        {"64 of 7, 255 of C0h, one BFh: runs split at 63",
         [](int x) { return x < 64    ? 7
                            : x < 319 ? 0xC0
                                      : 0xBF; },
         [] {
             // 64 of 7 = 63 + 1; 255 of C0h = 4 x 63 + 3; one BFh.
             Bytes r = {0xFF, 7, 7};
             // Then 4 x 63 of C0h as FFh C0h, the last three as C3h C0h, and BFh alone as a single
             // byte since it is below C0h.
             for (int i = 0; i < 4; ++i)
                 r.insert(r.end(), {0xFF, 0xC0});
             r.insert(r.end(), {0xC3, 0xC0, 0xBF});
             return r;
         }},
        {"126 of 3 then 194 of 9: two full runs, no empty run",
         [](int x) { return x < 126 ? 3 : 9; },
         [] {
             // 126 of 3 is exactly two runs of 63; 194 of 9 is three runs of 63 and one of 5.
             Bytes r = {0xFF, 3, 0xFF, 3, 0xFF, 9, 0xFF, 9, 0xFF, 9, 0xC5, 9};
             return r;
         }},
    };
    // Rows 0..3 hold the cases; the other rows are all C0h, so a run that
    // crossed a row's end would show there.
    fill_all(0xC0);
    for (int i = 0; i < 4; ++i)
        fill_row(i, rows[i].colour);
    luminar::savepcx(path("rows.pcx"));
    const Bytes f = read_file(path("rows.pcx"));
    // Rows follow the 128-byte header one after another, each starting where the last ended.
    std::size_t at = 128;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Bytes want = r.encoded();
        // ASSERT, so a short file stops the test before the slice reads past its end.
        ASSERT_LE(at + want.size(), f.size());
        EXPECT_EQ(Bytes(f.begin() + at, f.begin() + at + want.size()), want);
        at += want.size();
    }
    // Rows 4..199 of C0h: every row encodes alone, 5 x (FFh C0h) + C5h C0h.
    for (int y = 4; y < 200; ++y) {
        const Bytes want = solid_row(0xC0);
        ASSERT_EQ(Bytes(f.begin() + at, f.begin() + at + want.size()), want) << "row " << y;
        at += want.size();
    }
    // After all 200 rows exactly the 769 trailer bytes remain.
    EXPECT_EQ(at, f.size() - 769);
}

void random_screen_and_palette(std::mt19937& rng) {
    std::uint8_t* s = platform::screen();
    // Runs of random length, so that every run rule is exercised.
    int i = 0;
    while (i < platform::kScreenBytes) {
        // One run in four is 1 to 200 pixels long, the rest 1 to 3, so the screen mixes single
        // pixels, runs past 63 and runs that cross from one row into the next.
        const int len = std::uniform_int_distribution<int>(1, rng() % 4 == 0 ? 200 : 3)(rng);
        const auto c = static_cast<std::uint8_t>(rng());
        for (int k = 0; k < len && i < platform::kScreenBytes; ++k)
            s[i++] = c;
    }
    // Random DAC values within the 6 bits the trailer's times 4 expects.
    Palette p{};
    for (auto& v : p)
        v = static_cast<std::uint8_t>(rng() & 63);
    set_dac(p);
}

TEST_F(SavePcx, SavedScreenLoadsBackWithSamePixelsAndPalette) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 3; ++round) {
        random_screen_and_palette(rng);
        const Bytes pixels = screen_copy();
        const Palette pal = dac_copy();
        luminar::savepcx(path("round.pcx"));
        // Scrambling screen and DAC means only the load can bring the saved values back.
        fill_screen_pattern();
        set_dac(start_palette());
        luminar::loadpcx(path("round.pcx"));
        EXPECT_EQ(screen_copy(), pixels);
        EXPECT_EQ(dac_copy(), pal);
    }
}

TEST_F(SavePcx, LeavesScreenAndCallersWriteModeAsTheyWere) {
    std::mt19937 rng(99);
    random_screen_and_palette(rng);
    const Bytes before = screen_copy();
    // Several caller modes; savepcx must hand each one back and leave the pixels untouched.
    for (const int mode : {0, 3, 4, 13, 31}) {
        SCOPED_TRACE(mode);
        luminar::setmode(static_cast<luminar::i16>(mode));
        luminar::savepcx(path("mode.pcx"));
        EXPECT_EQ(luminar::getmode(), mode);
        EXPECT_EQ(screen_copy(), before);
    }
}

TEST_F(SavePcx, ReplacesALongerFileWhole) {
    // An old file of 300000 bytes, far longer than the 3297 the writer produces; the size shows no
    // tail of it is left.
    write_file(dir_ / "old.pcx", Bytes(300000, 0xAB));
    fill_all(5);
    luminar::savepcx(path("old.pcx"));
    EXPECT_EQ(read_file(dir_ / "old.pcx").size(), 128u + 200 * 12 + 769);
}

std::vector<std::string> folder_entries(const std::filesystem::path& dir) {
    // Sorted names, so any stray extra file in the scratch folder shows in the comparison.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SavePcx, NameThatCannotBeCreatedThrowsAndRestoresModeAndScreen) {
    const Bytes before = screen_copy();
    luminar::setmode(4);
    // The parent folders do not exist, so the file cannot be created.
    EXPECT_THROW(luminar::savepcx(path("no/such/folder/x.pcx")), platform::PlatformError);
    EXPECT_EQ(luminar::getmode(), 4);
    EXPECT_EQ(screen_copy(), before);
    // A folder's name cannot be replaced by a file; the folder stays.
    std::filesystem::create_directory(dir_ / "taken");
    EXPECT_THROW(luminar::savepcx(path("taken")), platform::PlatformError);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "taken"));
    EXPECT_EQ(luminar::getmode(), 4);
    EXPECT_EQ(screen_copy(), before);
    // Nothing else is left next to the folder after the two failed saves.
    EXPECT_EQ(folder_entries(dir_), std::vector<std::string>{"taken"});
}

// Makes the disk "full" for this process: writes past limit bytes fail.
class FileSizeLimit {
  public:
    // Lowers the soft file-size limit and ignores SIGXFSZ, so a write past the limit fails with an
    // error instead of ending the process.
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = saved_;
        r.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    // Puts back the saved limit and signal handler when the scope ends.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

  private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

TEST_F(SavePcx, FullDiskThrowsAndKeepsTheOldFileScreenAndMode) {
    const Bytes old = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
    write_file(dir_ / "keep.pcx", old);
    std::mt19937 rng(7);
    random_screen_and_palette(rng);
    // Noise over most rows: the file grows far past the limit.
    for (int i = 0; i < 150 * 320; ++i)
        platform::screen()[i] = static_cast<std::uint8_t>(rng());
    const Bytes before = screen_copy();
    luminar::setmode(9);
    {
        // 150 rows of noise need at least 48000 bytes, one per pixel, far past the 20000 allowed;
        // the limit is lifted again at the closing brace.
        FileSizeLimit limit(20000);
        EXPECT_THROW(luminar::savepcx(path("keep.pcx")), platform::PlatformError);
    }
    // The old content, and a folder holding only keep.pcx, show the failed save left the old file
    // whole.
    EXPECT_EQ(read_file(dir_ / "keep.pcx"), old);
    EXPECT_EQ(folder_entries(dir_), std::vector<std::string>{"keep.pcx"});
    EXPECT_EQ(screen_copy(), before);
    EXPECT_EQ(luminar::getmode(), 9);
}

} // namespace
