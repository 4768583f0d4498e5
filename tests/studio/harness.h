// The studio under input scripts: a scratch directory as the current
// directory, a headless session, a script builder that keeps its own clock,
// and a small PCX decoder to read back what the studio saved.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/core.h"
#include "platform/display.h"
#include "platform/session.h"
#include "studio/studio.h"

namespace studiotest {

using bytes = std::vector<std::uint8_t>;

// Builds an input script; every step moves the clock on by one tick unless
// it says otherwise.
class Script {
  public:
    Script& key(const std::string& k) { return line("key " + k); }
    Script& type(const std::string& text) { return line("type " + text); }
    Script& mouse(int x, int y, int b, double step = 1) {
        return line(
            "mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b), step);
    }
    // Press and release of buttons b at (x, y).
    Script& click(int x, int y, int b = 1) {
        mouse(x, y, b, 0.5);
        return mouse(x, y, 0);
    }
    Script& shot(const std::string& file) { return line("shot " + file); }
    // The window is closed (the studio asks about unsaved changes).
    Script& quit() { return line("quit"); }
    Script& wait(double ticks) {
        t_ += ticks;
        return *this;
    }
    const std::string& text() const { return text_; }

  private:
    Script& line(const std::string& what, double step = 1) {
        std::ostringstream s;
        s << "at " << t_ << " " << what << "\n";
        text_ += s.str();
        t_ += step;
        return *this;
    }
    std::string text_;
    double t_ = 2;
};

struct Picture {
    bytes pixels;  // 320 x 200
    bytes palette; // 768 six-bit values
};

// Decodes a 320 x 200 PCX file as the studio saves it.
inline Picture read_pcx(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture p;
    if (data.size() < 128 + 769) return p;
    std::size_t at = 128;
    while (p.pixels.size() < 64000 && at < data.size() - 769) {
        const auto b = static_cast<std::uint8_t>(data[at++]);
        if (b >= 0xC0) {
            const auto v = static_cast<std::uint8_t>(data[at++]);
            p.pixels.insert(p.pixels.end(), b & 0x3F, v);
        } else {
            p.pixels.push_back(b);
        }
    }
    for (std::size_t i = data.size() - 768; i < data.size(); ++i)
        p.palette.push_back(static_cast<std::uint8_t>(data[i]) / 4);
    return p;
}

inline bytes palette_now() {
    bytes p(768);
    platform::dac_read(0, p);
    return p;
}

inline std::string read_text(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pixels of the rectangle x0..x1, y0..y1 of a screen image.
inline bytes area(const bytes& screen, int x0, int y0, int x1, int y1) {
    bytes out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.push_back(screen[static_cast<std::size_t>(y * 320 + x)]);
    return out;
}

class StudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumstudio-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        std::filesystem::current_path(dir_);
        // The recovery copy goes into the scratch directory, not the user's.
        ::setenv("XDG_STATE_HOME", state_dir().c_str(), 1);
    }
    void TearDown() override {
        studio_.reset();
        platform::stop();
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        // STUDIO_TEST_KEEP=1 keeps the scratch directory for a look at the files.
        if (std::getenv("STUDIO_TEST_KEEP") == nullptr) std::filesystem::remove_all(dir_, ec);
    }

    // Starts a session with the script and runs the studio until the
    // script has run out.
    studio::Studio& run(const Script& script) {
        // Each run starts without a recovery copy unless the test keeps it.
        if (!keep_state_) std::filesystem::remove_all(state_dir());
        platform::Options o;
        o.headless = true;
        o.script_text = "idle 2\n" + script.text();
        platform::start(o);
        luminar::reset_drawinfo();
        studio_ = std::make_unique<studio::Studio>();
        studio_->run();
        return *studio_;
    }

    bool has_message(const std::string& part) const {
        for (const auto& m : studio_->messages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Where the studio keeps its recovery copy during the test.
    std::string state_dir() const { return dir_ + "/state"; }

    std::unique_ptr<studio::Studio> studio_;
    std::filesystem::path old_;
    std::string dir_;
    bool keep_state_ = false; // run() leaves an earlier run's recovery copy
};

} // namespace studiotest
