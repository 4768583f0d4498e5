// loadpcx: placement, cutting at the screen's edges, the byte codes, the
// palette trailer, bad files and data that ends early.
#include "imagefile/pcx.h"
#include "pcx_testkit.h"

#include "devices/devices.h"

#include <dirent.h>

namespace {

using namespace pcxtest;

// Pixels of a w x h test image: varied, and different on every row.
Bytes image(int w, int h) {
    // Pixels are row-major with w bytes a row. The y * 3 and + y terms make each row differ from
    // its neighbours, so a line drawn at the wrong height or shifted by a byte shows up as a
    // mismatch. Values wrap modulo 256 through the cast.
    Bytes px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>((x ^ (y * 3)) + y);
    return px;
}

std::uint8_t at(const Bytes& screen, int x, int y) {
    // The screen is 320 bytes a row with one byte a pixel, so (x, y) is at y * 320 + x; there is
    // no bounds check, so callers keep x below 320 and y below 200.
    return screen[y * 320 + x];
}

class LoadPcx : public HeadlessPcxTest {};

TEST_F(LoadPcx, FullScreenFileFillsScreenAndSetsPaletteDividedBy4) {
    PcxBuilder b;
    b.data = pairs(image(320, 200));
    b.palette = trailer_palette();
    luminar::loadpcx(file("full.pcx", b.bytes()));

    EXPECT_EQ(screen_copy(), image(320, 200));
    const Palette dac = dac_copy();
    // Each trailer byte is divided by 4 with integer division to fit the 0..63 range of the DAC.
    EXPECT_EQ(dac, divided_by_4(b.palette));
    // Entry 255 is (255, 0, 3 + 7 * 255 mod 256): 255 -> 63, 3 -> 0.
    EXPECT_EQ(dac[3 * 255], 63);
    EXPECT_EQ(dac[3 * 0 + 2], 0);
    EXPECT_EQ(luminar::getmode(), 0);
}

TEST_F(LoadPcx, LargerImageShowsItsTopLeftCorner) {
    PcxBuilder b;
    b.size(640, 480, 640);
    const Bytes px = image(640, 480);
    b.data = pairs(px);
    luminar::loadpcx(file("big.pcx", b.bytes()));

    const Bytes s = screen_copy();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(at(s, x, y), px[static_cast<std::size_t>(y) * 640 + x]) << x << "," << y;
}

TEST_F(LoadPcx, SmallImageChangesOnlyItsRectangleAndIgnoresXminYmin) {
    struct Case {
        const char* what;
        int xmin, ymin;
    };
    for (const Case c : {Case{"at origin", 0, 0}, Case{"xmin 10 ymin 20", 10, 20},
                         Case{"negative corner", -5, -7}}) {
        SCOPED_TRACE(c.what);
        // A known background lets every pixel outside the 100 x 50 rectangle be checked as
        // unchanged.
        fill_screen_pattern();
        const Bytes before = screen_copy();
        PcxBuilder b;
        b.xmin = c.xmin;
        b.ymin = c.ymin;
        // xmin and ymin only serve to work out the size: 99 - 0 + 1 = 100 and 49 - 0 + 1 = 50. The
        // image is still drawn from the screen's top-left corner, even when the corner is
        // negative.
        b.xmax = c.xmin + 99;
        b.ymax = c.ymin + 49;
        b.bytes_per_line = 100;
        const Bytes px = image(100, 50);
        b.data = pairs(px);
        luminar::loadpcx(file("small.pcx", b.bytes()));

        const Bytes s = screen_copy();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool inside = x < 100 && y < 50;
                ASSERT_EQ(at(s, x, y), inside ? px[y * 100 + x] : at(before, x, y))
                    << x << "," << y;
            }
    }
}

TEST_F(LoadPcx, PaddedLinesAreDecodedInFullWithoutSkew) {
    // 101 pixels wide, 102 bytes a line: the 102nd byte (colour 250) is
    // decoded and never drawn, and each line starts where it should.
    const Bytes before = screen_copy();
    PcxBuilder b;
    b.size(101, 10, 102);
    const Bytes px = image(101, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 101; ++x)
            b.data.push_back(0xC1), b.data.push_back(px[y * 101 + x]);
        // 250 is above BFh, so as a single byte it would be read as a run code; C1h makes it one
        // pixel of colour 250.
        b.data.push_back(0xC1);
        b.data.push_back(250);
    }
    luminar::loadpcx(file("padded.pcx", b.bytes()));

    const Bytes s = screen_copy();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 101; ++x)
            ASSERT_EQ(at(s, x, y), px[y * 101 + x]) << x << "," << y;
        // Column 101 is just past the width, where the decoded padding byte must not land.
        EXPECT_EQ(at(s, 101, y), at(before, 101, y)) << "row " << y;
    }
    // Row 10 is just below the 10-line image.
    EXPECT_EQ(at(s, 0, 10), at(before, 0, 10));
}

TEST_F(LoadPcx, ByteCodes) {
    // One line of 8 pixels; what the codes put, followed by colour-5 bytes.
    struct Case {
        const char* what;
        Bytes data;
        Bytes line;
    };
    // A byte of C0h or more is a run whose low six bits give a count of 0 to 63, with the next
    // byte as its colour; any lower byte is one pixel. In "C0h puts nothing", the 9 is taken as
    // the colour of an empty run, which is why that case needs eight 5s after it.
    const Case cases[] = {
        {"C3h 07h puts three of colour 7", {0xC3, 7, 5, 5, 5, 5, 5}, {7, 7, 7, 5, 5, 5, 5, 5}},
        {"3Fh puts one of colour 63", {0x3F, 5, 5, 5, 5, 5, 5, 5}, {63, 5, 5, 5, 5, 5, 5, 5}},
        {"C0h puts nothing", {0xC0, 9, 5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5}},
        {"C1h C8h puts one of colour 200",
         {0xC1, 200, 5, 5, 5, 5, 5, 5, 5},
         {200, 5, 5, 5, 5, 5, 5, 5}},
        {"FFh puts 63, cut at the line end", {0xFF, 4}, {4, 4, 4, 4, 4, 4, 4, 4}},
        {"C8h fills the line exactly",
         {0xC8, 0xC9},
         {0xC9, 0xC9, 0xC9, 0xC9, 0xC9, 0xC9, 0xC9, 0xC9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcxBuilder b;
        b.size(8, 1, 8);
        b.data = c.data;
        luminar::loadpcx(file("codes.pcx", b.bytes()));
        const Bytes s = screen_copy();
        EXPECT_EQ(Bytes(s.begin(), s.begin() + 8), c.line);
    }
}

TEST_F(LoadPcx, RunPassingTheLineEndIsDroppedAndNextLineStartsWithNextByte) {
    PcxBuilder b;
    b.size(4, 3, 4);
    // Line 0: 2 pixels, then a run of 10 of which 2 fit. Line 1: 3, 3, then
    // a run of 5 colour 8 cut to 2. Line 2: four singles.
    b.data = {1, 1, 0xCA, 2, 3, 3, 0xC5, 8, 9, 10, 11, 12};
    luminar::loadpcx(file("cut.pcx", b.bytes()));
    const Bytes s = screen_copy();
    EXPECT_EQ(Bytes({at(s, 0, 0), at(s, 1, 0), at(s, 2, 0), at(s, 3, 0)}), Bytes({1, 1, 2, 2}));
    EXPECT_EQ(Bytes({at(s, 0, 1), at(s, 1, 1), at(s, 2, 1), at(s, 3, 1)}), Bytes({3, 3, 8, 8}));
    EXPECT_EQ(Bytes({at(s, 0, 2), at(s, 1, 2), at(s, 2, 2), at(s, 3, 2)}), Bytes({9, 10, 11, 12}));
}

TEST_F(LoadPcx, RunPairsAcrossReadChunkBoundaries) {
    // One single byte first, then pairs: every 8192-byte chunk boundary of
    // the compressed data falls between a run byte and its colour.
    const Bytes px = image(320, 200);
    PcxBuilder b;
    // & 0x3F keeps the first byte below C0h so that it is one pixel. That single byte shifts every
    // later pair by one, so the chunk boundaries fall between a run byte and its colour.
    b.data.push_back(px[0] & 0x3F);
    const Bytes rest = pairs(Bytes(px.begin() + 1, px.end()));
    b.data.insert(b.data.end(), rest.begin(), rest.end());
    luminar::loadpcx(file("chunks.pcx", b.bytes()));
    Bytes expected = px;
    expected[0] = px[0] & 0x3F;
    EXPECT_EQ(screen_copy(), expected);
}

// ---- Bad files: nothing drawn, palette kept ----

struct BadCase {
    const char* what;
    void (*spoil)(PcxBuilder&);
    // spoil changes a valid full-screen builder before it is built; cut truncates the built bytes,
    // so the 128- and 129-byte cases cut into the file itself.
    std::size_t cut = 0; // keep only this many bytes (0: all)
};

// Each case breaks one rule of an otherwise good file. Extreme corners give 32767 + 32768 + 1 =
// 65536, which is wider than bytes per line. For the height, -32768 - 32767 + 1 = -65534 is below
// 1, but the same sum taken in 16 bits wraps to 2 and would look valid.
const BadCase kBadCases[] = {
    {"trailer marker 11", [](PcxBuilder& b) { b.marker = 11; }},
    {"manufacturer 11", [](PcxBuilder& b) { b.manufacturer = 11; }},
    {"version 3", [](PcxBuilder& b) { b.version = 3; }},
    {"encoding 0", [](PcxBuilder& b) { b.encoding = 0; }},
    {"4 bits a pixel", [](PcxBuilder& b) { b.bits = 4; }},
    {"3 planes", [](PcxBuilder& b) { b.planes = 3; }},
    {"header only (128 bytes)", [](PcxBuilder&) {}, 128},
    {"129 bytes", [](PcxBuilder&) {}, 129},
    {"no data: header and trailer only (897 bytes)", [](PcxBuilder& b) { b.data.clear(); }},
    {"no trailer", [](PcxBuilder& b) { b.trailer = false; }},
    {"xmax below xmin", [](PcxBuilder& b) { b.xmin = 10, b.xmax = 5; }},
    {"ymax below ymin", [](PcxBuilder& b) { b.ymin = 3, b.ymax = 2; }},
    {"width 0", [](PcxBuilder& b) { b.xmin = 1, b.xmax = 0; }},
    {"bytes per line 0", [](PcxBuilder& b) { b.bytes_per_line = 0; }},
    {"bytes per line negative", [](PcxBuilder& b) { b.bytes_per_line = -320; }},
    {"bytes per line below the width", [](PcxBuilder& b) { b.bytes_per_line = 319; }},
    {"width 65536 from extreme corners",
     [](PcxBuilder& b) { b.xmin = -32768, b.xmax = 32767, b.bytes_per_line = 32767; }},
    {"height wraps in 16 bits", [](PcxBuilder& b) { b.ymin = 32767, b.ymax = -32768; }},
};

TEST_F(LoadPcx, BadFilesDrawNothingAndKeepPalette) {
    // The screen and palette are taken once, because every case must leave both as they were.
    const Bytes before = screen_copy();
    const Palette pal = dac_copy();
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.what);
        PcxBuilder b;
        b.data = pairs(image(320, 200));
        b.palette = trailer_palette();
        c.spoil(b);
        Bytes f = b.bytes();
        if (c.cut) f.resize(c.cut);
        luminar::loadpcx(file("bad.pcx", f));
        EXPECT_EQ(screen_copy(), before);
        EXPECT_EQ(dac_copy(), pal);
    }
}

TEST_F(LoadPcx, FilesThatCannotBeOpenedDrawNothing) {
    const Bytes before = screen_copy();
    const Palette pal = dac_copy();
    for (const std::string& name :
         {path("missing.pcx"), path("no/such/dir/x.pcx"), dir_.string(), std::string()}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(luminar::loadpcx(name));
        EXPECT_EQ(screen_copy(), before);
        EXPECT_EQ(dac_copy(), pal);
    }
}

TEST_F(LoadPcx, HugeButConsistentGeometryStaysInBoundsAndEnds) {
    // Lines of 32767 bytes of which 320 are drawn; the data runs out in
    // line 1, and the height is far beyond the screen.
    PcxBuilder b;
    b.xmin = -10000;
    // The width is 22000 + 10000 + 1 = 32001, which fits within 32767 bytes a line, so the header
    // is accepted.
    b.xmax = 22000;
    b.ymin = -32768;
    b.ymax = 32767;
    b.bytes_per_line = 32767;
    b.data = {0xC7, 42}; // 7 + 520 * 63 = 32767: line 0 exactly
    for (int i = 0; i < 520; ++i)
        b.data.insert(b.data.end(), {0xFF, 42});
    b.data.insert(b.data.end(), {0xC3, 43});
    const Bytes before = screen_copy();
    luminar::loadpcx(file("huge.pcx", b.bytes()));
    const Bytes s = screen_copy();
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(at(s, x, 0), 42) << x;
    // Line 1 got 3 pixels of 43, the rest stays as line 0 left the buffer.
    EXPECT_EQ(Bytes({at(s, 0, 1), at(s, 1, 1), at(s, 2, 1), at(s, 3, 1)}), Bytes({43, 43, 43, 42}));
    // Row 2 is never reached, even though the header announces 65536 lines.
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(at(s, x, 2), at(before, x, 2)) << x;
}

// ---- Data that ends early ----

TEST_F(LoadPcx, EarlyEndOfData) {
    // Rows 0..2 whole (colours 10, 11, 12), then what the case adds.
    struct Case {
        const char* what;
        Bytes tail;
        // A value of 4 means row 3 was drawn from a line that the data left unfinished.
        int drawn_rows;    // rows 0..drawn_rows-1 are changed
        Bytes row3_prefix; // row 3 starts with these, the rest is row 2's
    };
    const Case cases[] = {
        {"ends inside row 3", {0xC5, 13, 0xC1, 14}, 4, {13, 13, 13, 13, 13, 14, 12}},
        {"ends on a run byte without its colour", {0xC2, 13, 0xC4}, 4, {13, 13, 12}},
        {"ends exactly after row 2", {}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill_screen_pattern();
        // The palette is reset, so the check at the end shows that the trailer palette was applied
        // in this case itself.
        set_dac(start_palette());
        const Bytes before = screen_copy();
        PcxBuilder b;
        b.palette = trailer_palette();
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 5; ++i)
                b.data.insert(b.data.end(), {0xFF, std::uint8_t(10 + row)});
            b.data.insert(b.data.end(), {0xC5, std::uint8_t(10 + row)});
        }
        b.data.insert(b.data.end(), c.tail.begin(), c.tail.end());
        luminar::loadpcx(file("short.pcx", b.bytes()));

        const Bytes s = screen_copy();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(at(s, x, y), 10 + y) << x << "," << y;
        if (c.drawn_rows == 4) {
            for (int x = 0; x < 320; ++x) {
                const int want = x < static_cast<int>(c.row3_prefix.size())
                                     ? c.row3_prefix[static_cast<std::size_t>(x)]
                                     : 12;
                ASSERT_EQ(at(s, x, 3), want) << x;
            }
        }
        for (int y = c.drawn_rows; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(at(s, x, y), at(before, x, y)) << x << "," << y;
        // The palette is set even when the pixel data ends early.
        EXPECT_EQ(dac_copy(), divided_by_4(b.palette));
    }
}

// ---- Resources ----

int open_descriptors() {
    int n = 0;
    // The listing counts . and .. and the descriptor of the listing itself; that fixed overhead
    // cancels when two counts are compared. The count is 0 if the directory cannot be opened.
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

TEST_F(LoadPcx, ClosesTheFileOnEveryPath) {
    PcxBuilder good;
    good.size(10, 10, 10);
    good.data = pairs(image(10, 10));
    PcxBuilder bad_marker = good;
    bad_marker.marker = 11;
    PcxBuilder bad_geometry = good;
    bad_geometry.bytes_per_line = 0;
    PcxBuilder truncated = good;
    truncated.data.resize(7);
    // The names cover a good file, a bad marker, bad geometry, data cut short, a 2-byte file and a
    // missing file, so every exit of loadpcx is taken.
    const std::string names[] = {
        file("good.pcx", good.bytes()),      file("m.pcx", bad_marker.bytes()),
        file("g.pcx", bad_geometry.bytes()), file("t.pcx", truncated.bytes()),
        file("short.pcx", {10, 5}),          path("missing.pcx")};
    luminar::loadpcx(names[0]); // let the platform settle any lazily opened handles
    const int before = open_descriptors();
    // With three rounds, a path that keeps one descriptor open on each call adds three to the
    // count.
    for (int round = 0; round < 3; ++round)
        for (const auto& n : names)
            luminar::loadpcx(n);
    EXPECT_EQ(open_descriptors(), before);
}

} // namespace
