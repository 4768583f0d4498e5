// The sprite sheet check behind the start-up warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/sheet_check.h"
#include "harness.h"

namespace {

TEST(SheetCheck, CommittedSheetPassesAndBadFilesAreNamed) {
    namespace fs = std::filesystem;
    // The file variants are written to their own temporary directory, which is removed again at
    // the end of the test.
    const fs::path dir = fs::temp_directory_path() / "kestrevance_sheet_check";
    fs::create_directories(dir);
    std::string good;
    {
        std::ifstream in(gametest::sheet_path(), std::ios::binary);
        // The committed sheet is read whole, in binary, so that each damaged copy below differs
        // from a sheet that passes by only one or two bytes.
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The file must be larger than the 128-byte header plus the 769-byte trailer, so that offsets
    // 65 to 67 and size - 769 fall inside it.
    ASSERT_GT(good.size(), 1000u);
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    std::string wrong_marker = good;
    // The byte at size - 769 is the trailer marker that comes before the 768 palette bytes; 11 is
    // not a value the check accepts.
    wrong_marker[good.size() - 769] = 11;
    std::string two_planes = good;
    two_planes[65] = 2;
    std::string narrow_lines = good;
    narrow_lines[66] = 1; // 1 byte a line for a 320-pixel image
    narrow_lines[67] = 0;
    // Every file that can be opened but holds the wrong content gives this one message; only a
    // missing path and a directory get their own wording.
    const std::string refused = "is not a 256-colour PCX file (refused)";
    const struct {
        std::string path, problem;
    } cases[] = {
        {gametest::sheet_path(), ""},
        {write("copy.pcx", good), ""},
        {(dir / "absent.pcx").string(), "was not found"},
        {dir.string(), "is not a file"},
        {write("text.pcx", "not a picture\n"), refused},
        {write("short.pcx", good.substr(0, 128 + 769)), refused},
        {write("marker.pcx", wrong_marker), refused},
        {write("planes.pcx", two_planes), refused},
        {write("narrow.pcx", narrow_lines), refused},
    };
    // An empty expected string means the check found no problem with the file.
    for (const auto& c : cases)
        EXPECT_EQ(kestrevance::sheet_problem(c.path), c.problem) << c.path;
    fs::remove_all(dir);
}

} // namespace
