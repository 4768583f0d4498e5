// checkpcx: the reader's own check agrees with what loadpcx draws, on the
// border cases where a separate check went wrong, and never waits on a
// file that is not a regular file.
#include "imagefile/pcx.h"
#include "pcx_testkit.h"

#include <sys/stat.h>

using namespace pcxtest;
using luminar::PcxCheck;
using luminar::PcxVerdict;

namespace {

class PcxCheckTest : public HeadlessPcxTest {};

// A 4 by 2 image with 4 bytes a line: eight pixels of colour 9, each as the pair C1h 09h, make 16
// data bytes, so the whole file is 128 + 16 + 769 = 913 bytes.
PcxBuilder small_image() {
    PcxBuilder b;
    b.size(4, 2, 4);
    b.data = pairs(Bytes(8, 9));
    b.palette = trailer_palette();
    return b;
}

TEST_F(PcxCheckTest, VerdictMatchesWhatTheReaderDraws) {
    struct Case {
        const char* what;
        Bytes bytes;
        PcxVerdict verdict;
    };
    PcxBuilder no_data = small_image();
    no_data.data.clear(); // exactly 128 + 769 = 897 bytes
    PcxBuilder one_byte = small_image();
    one_byte.data = {9}; // 898 bytes: the smallest file that is drawn
    PcxBuilder negative_corner = small_image();
    negative_corner.xmin = -2; // width xmax - (-2) + 1 = 6
    negative_corner.xmax = 3;
    negative_corner.bytes_per_line = 6;
    PcxBuilder wrapped = small_image();
    wrapped.xmin = 32767; // 0x7FFF..0x8000: no 16-bit wrap into width 2
    wrapped.xmax = -32768;
    PcxBuilder short_lines = small_image();
    // Three bytes a line cannot hold the four pixels of the width.
    short_lines.bytes_per_line = 3;
    PcxBuilder upside_down = small_image();
    // ymin 5 with ymax 1 gives a negative height.
    upside_down.ymin = 5;
    PcxBuilder two_planes = small_image();
    two_planes.planes = 2;
    PcxBuilder marker = small_image();
    // The trailer is expected to open with 12, so this file must be refused as no PCX.
    marker.marker = 11;
    const Case cases[] = {
        {"a small image", small_image().bytes(), PcxVerdict::ok},
        {"897 bytes, no image data", no_data.bytes(), PcxVerdict::not_pcx},
        {"898 bytes", one_byte.bytes(), PcxVerdict::ok},
        {"xmin -2", negative_corner.bytes(), PcxVerdict::ok},
        {"corners that wrap in 16 bits", wrapped.bytes(), PcxVerdict::bad_geometry},
        {"lines shorter than the width", short_lines.bytes(), PcxVerdict::bad_geometry},
        {"ymax above ymin", upside_down.bytes(), PcxVerdict::bad_geometry},
        {"two planes", two_planes.bytes(), PcxVerdict::not_pcx},
        {"marker 11", marker.bytes(), PcxVerdict::not_pcx},
        {"two bytes", Bytes{10, 5}, PcxVerdict::not_pcx},
    };
    // Every case reuses the name f.pcx; write_file removes the old file before writing the new
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = file("f.pcx", c.bytes);
        const PcxCheck check = luminar::checkpcx(name);
        EXPECT_EQ(check.verdict, c.verdict);
        // Any palette loaded from these files is trailer_palette divided by 4, which differs from
        // start_palette, so a DAC that changed after loadpcx shows that the reader drew.
        set_dac(start_palette());
        luminar::loadpcx(name);
        const bool drew = dac_copy() != start_palette();
        EXPECT_EQ(drew, check.verdict == PcxVerdict::ok) << "the check and the reader agree";
        if (check.verdict == PcxVerdict::ok) {
            EXPECT_EQ(check.palette.size(), 768u);
            // data_bytes counts what lies between header and trailer: for the small image, 913 -
            // 897 = 16.
            EXPECT_EQ(check.data_bytes, static_cast<std::int64_t>(c.bytes.size()) - 897);
        }
    }
}

TEST_F(PcxCheckTest, NamesThatAreNoRegularFileAreRefusedAtOnce) {
    const std::string fifo = path("pipe.pcx");
    // A FIFO with no writer: opening it to read would block, so checkpcx and loadpcx must refuse
    // it by its type or the test hangs.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir_.string(), "it is a directory"},
        {path("missing.pcx"), "No such file or directory"},
    };
    // One snapshot serves all four names: none of them may change the screen.
    const Bytes screen = screen_copy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PcxCheck check = luminar::checkpcx(c.name);
        EXPECT_EQ(check.verdict, PcxVerdict::cannot_open);
        EXPECT_EQ(check.reason, c.reason);
        luminar::loadpcx(c.name); // returns at once, draws nothing
        EXPECT_EQ(dac_copy(), start_palette());
    }
    EXPECT_EQ(screen_copy(), screen);
}

} // namespace
