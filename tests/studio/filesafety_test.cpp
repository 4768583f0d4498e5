// File commands on awkward files: FIFOs never hang the studio, the load
// check is the reader's own (a file it would not draw keeps the canvas, one
// it would draw is loaded), saves refuse special files, and a deleted
// current folder is named as such.
#include "harness.h"

#include <algorithm>

#include <sys/stat.h>

using namespace studiotest;

namespace {

void draw_something(Script& s) {
    s.key("2").key("r").mouse(100, 100, 0).click(100, 100).click(0, 0, 3).wait(1);
}

// A 4 x 2 PCX image of colour 9 with the given xmin (xmax follows), and
// data_bytes bytes of image data (0 makes the 897-byte file the reader
// refuses).
void write_pcx(const std::string& file, int xmin, std::size_t data_bytes) {
    std::string f(128, '\0');
    const int xmax = xmin + 3;
    f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 8;
    f[4] = static_cast<char>(xmin & 255), f[5] = static_cast<char>((xmin >> 8) & 255);
    f[8] = static_cast<char>(xmax & 255), f[9] = static_cast<char>((xmax >> 8) & 255);
    f[10] = 1; // ymax: 2 lines
    f[65] = 1;
    f[66] = 4;
    std::string data;
    while (data.size() < data_bytes)
        data += "\xC4\x09";
    data.resize(data_bytes);
    f += data;
    f += '\x0C';
    f += std::string(768, '\x80');
    std::ofstream(file, std::ios::binary) << f;
}

TEST_F(StudioTest, FifosAreRefusedAtOnceByLoadAndRunLayout) {
    ASSERT_EQ(::mkfifo(path("pipe.PCX").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("pipe.BAS").c_str(), 0600), 0);
    Script s;
    draw_something(s);
    s.key("f3").type("pipe").key("enter").wait(1);
    s.key("f6").type("pipe").key("enter").wait(1);
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("Cannot open pipe.PCX: not a regular file"));
    EXPECT_TRUE(has_message("Cannot open pipe.BAS: not a regular file"));
    EXPECT_EQ(st.canvas_pixels()[104 * 320 + 104], 15) << "the canvas is kept";
}

TEST_F(StudioTest, LoadDoesWhatTheReaderDoes) {
    write_pcx(path("empty.PCX"), 0, 0); // 897 bytes: the reader draws nothing
    write_pcx(path("left.PCX"), -2, 4); // xmin -2: the reader draws it
    Script s;
    draw_something(s);
    s.key("f3").type("empty").key("enter").wait(1);
    s.shot("after_empty.pcx");
    // The canvas has unsaved changes: N loads without saving them.
    s.key("f3").type("left").key("enter").wait(1).key("n").wait(1);
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("empty.PCX is not a 256-colour PCX file"));
    EXPECT_FALSE(has_message("Loaded empty.PCX"));
    EXPECT_EQ(read_pcx(path("after_empty.pcx")).pixels[104 * 320 + 104], 15)
        << "the canvas was not cleared";
    EXPECT_TRUE(has_message("Loaded left.PCX"));
    const bytes canvas = st.canvas_pixels();
    EXPECT_EQ(canvas[0], 9) << "the image is drawn from the top-left corner";
    EXPECT_EQ(canvas[104 * 320 + 104], 0) << "the rest of the canvas is cleared";
}

TEST_F(StudioTest, SaveRefusesAFifoAndWritesThroughALink) {
    ASSERT_EQ(::mkfifo(path("pipe.PCX").c_str(), 0600), 0);
    std::filesystem::create_directory(path("real"));
    std::ofstream(path("real/pic.PCX")) << "old";
    std::filesystem::create_symlink("real/pic.PCX", path("pic.PCX"));
    Script s;
    draw_something(s);
    s.key("f2").type("pipe").key("enter").wait(1).key("y").wait(2);
    s.key("f2").type("pic").key("enter").wait(1).key("y").wait(2);
    studio::Studio& st = run(s);

    EXPECT_TRUE(has_message("Not saved: cannot write pipe.PCX: not a regular file"));
    EXPECT_TRUE(std::filesystem::is_fifo(path("pipe.PCX")));
    EXPECT_TRUE(has_message("Saved pic.PCX"));
    EXPECT_TRUE(std::filesystem::is_symlink(path("pic.PCX")));
    EXPECT_EQ(read_pcx(path("real/pic.PCX")).pixels, st.canvas_pixels());
}

TEST_F(StudioTest, DeletedCurrentFolderIsNamedAndNothingIsSaved) {
    std::filesystem::create_directory(path("gone"));
    std::filesystem::current_path(path("gone"));
    std::filesystem::remove(path("gone"));
    Script s;
    draw_something(s);
    s.key("f2").type("pic").key("enter").wait(2);
    run(s);

    // The listing says why it shows no files.
    const auto& trace = platform::trace_lines();
    const auto said = [&](const std::string& text) {
        return std::any_of(trace.begin(), trace.end(), [&](const std::string& l) {
            return l.find("print") != std::string::npos && l.ends_with(text);
        });
    };
    EXPECT_TRUE(said("Folder not listed:"));
    EXPECT_TRUE(said("the current folder was deleted"));
    EXPECT_FALSE(has_message("Saved"));
    EXPECT_TRUE(has_message("Not saved: cannot create pic.PCX: No such file or directory"));
}

} // namespace
