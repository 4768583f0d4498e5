// Script screenshots against planted links and special files: the shot
// goes only where it is asked to, and a shot that cannot be written is a
// reported failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/session.h"
#include "platform/sound.h"

namespace {

namespace fs = std::filesystem;

class ShotSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lumshot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        platform::stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Runs a script whose only event is a shot to file at tick 1.
    void shoot(const std::string& file) {
        platform::Options o;
        o.headless = true;
        o.script_text = "at 1 shot " + file + "\n";
        platform::start(o);
        platform::set_graphics_mode();
        platform::tone(0, 2);
        platform::tone(0, 0); // waits for the first tone: time passes tick 1
    }
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string dir_;
};

TEST_F(ShotSafety, PlantedLinksInTheFolderRedirectNothing) {
    const std::string victim = dir_ + "/victim.txt";
    std::ofstream(victim) << "precious";
    // Links at the names a save might be guessed to use for its temporary
    // file, this process's id included.
    const std::string pid = std::to_string(::getpid());
    std::vector<std::string> planted = {".shot.pcx.tmp", "shot.pcx.tmp", ".shot.pcx.swp",
                                        "shot.pcx~"};
    for (int k = 0; k < 64; ++k)
        planted.push_back(".shot.pcx." + pid + "." + std::to_string(k) + ".tmp");
    for (const std::string& n : planted)
        fs::create_symlink(victim, dir_ + "/" + n);
    shoot(dir_ + "/shot.pcx");
    EXPECT_EQ(slurp(victim), "precious");
    const std::string pcx = slurp(dir_ + "/shot.pcx");
    ASSERT_GT(pcx.size(), 897u);
    EXPECT_EQ(pcx[0], 10);
}

TEST_F(ShotSafety, AShotToAFifoOrDeviceFailsAndLeavesItAlone) {
    const std::string fifo = dir_ + "/pipe.pcx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = dir_ + "/full";
    fs::create_symlink("/dev/full", device);
    const std::string targets[] = {fifo, device};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        try {
            shoot(target);
            ADD_FAILURE() << "the shot was reported as written";
        } catch (const platform::PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos)
                << e.what();
        }
        platform::stop();
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

} // namespace
