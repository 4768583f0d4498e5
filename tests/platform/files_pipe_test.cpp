// Reading never waits on a pipe: a named pipe is not a file to read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"

namespace fs = std::filesystem;

// A pipe, a link to a pipe and a device each get an empty try_open and a throwing constructor.
// Both must be refused without waiting for a writer, while a link to a plain file opens.
TEST(FilesPipe, APipeOrADeviceIsRefusedAtOnceAndALinkToAFileIsRead) {
    const fs::path dir = fs::temp_directory_path() / "platform_files_pipe";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Opening a named pipe for reading blocks until a writer appears, so the test would hang if
    // the pipe were opened before being refused.
    ASSERT_EQ(::mkfifo((dir / "pipe.pcx").c_str(), 0600), 0);
    { std::ofstream(dir / "plain.bin", std::ios::binary) << "abc"; }
    fs::create_symlink(dir / "plain.bin", dir / "link.bin");
    fs::create_symlink(dir / "pipe.pcx", dir / "link.pcx");
    struct Case {
        const char* name;
        bool opens;
    };
    for (const Case c : {Case{"pipe.pcx", false}, Case{"link.pcx", false},
                         Case{"plain.bin", true}, Case{"link.bin", true}}) {
        const std::string p = (dir / c.name).string();
        EXPECT_EQ(platform::InputFile::try_open(p).has_value(), c.opens) << c.name;
        if (!c.opens) {
            EXPECT_THROW(platform::InputFile f(p), platform::PlatformError) << c.name;
        }
    }
    EXPECT_FALSE(platform::InputFile::try_open("/dev/zero").has_value());
    fs::remove_all(dir);
}
