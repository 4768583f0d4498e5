// Headless sessions driven by input scripts for the interactive tools: a
// patterned screen to show that rubber bands leave no trace, screenshots
// taken by the script in the middle of a tool, and trace counts.
#pragma once

#include "core/core.h"
#include "devices/devices.h"
#include "imagefile/pcx.h"
#include "platform/display.h"
#include "platform/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace interactive {

using luminar::i16;
using screenbytes = std::vector<std::uint8_t>;

class ToolTest : public ::testing::Test {
  protected:
    void TearDown() override {
        platform::stop();
        for (const auto& f : shots_)
            std::filesystem::remove(f);
    }

    // Starts a headless session with the script, resets the mouse and the
    // drawing context and clears the screen to colour 0.
    void start(const std::string& script) {
        platform::Options o;
        o.headless = true;
        o.script_text = "idle 30\n" + script;
        platform::start(o);
        luminar::reset_drawinfo();
        i16 status = 0, buttons = 0;
        luminar::mreset(status, buttons);
        clear(0);
    }

    // A file name for a screenshot of this test.
    std::string shotfile(const std::string& name) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto path = std::filesystem::temp_directory_path() /
                    (std::string("lumi_") + info->test_suite_name() + "_" + info->name() + "_" +
                     name + ".pcx");
        std::string s = path.string();
        shots_.push_back(s);
        return s;
    }

    // The screen as a screenshot file holds it; the screen itself is kept.
    static screenbytes readshot(const std::string& file) {
        const screenbytes keep = snapshot();
        luminar::loadpcx(file);
        screenbytes shot = snapshot();
        std::copy(keep.begin(), keep.end(), platform::screen());
        return shot;
    }

    static std::uint8_t px(int x, int y) { return platform::screen()[x + 320 * y]; }
    static std::uint8_t at(const screenbytes& s, int x, int y) { return s[x + 320 * y]; }
    static void clear(int c) {
        std::fill_n(platform::screen(), platform::kScreenBytes, static_cast<std::uint8_t>(c));
    }
    // A screen where neighbouring pixels differ, so that any stray pixel shows.
    static void pattern() {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                platform::screen()[x + 320 * y] = static_cast<std::uint8_t>(x * 7 + y * 13 + 1);
    }
    static screenbytes snapshot() {
        return {platform::screen(), platform::screen() + platform::kScreenBytes};
    }
    // Pixels that differ between two screens.
    static int differing(const screenbytes& a, const screenbytes& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i];
        return n;
    }
    // Trace lines that contain text, after the session time.
    static int traced(const std::string& text) {
        int n = 0;
        for (const auto& l : platform::trace_lines()) {
            const auto sp = l.find(' ');
            if (sp != std::string::npos && l.compare(sp + 1, text.size(), text) == 0) ++n;
        }
        return n;
    }

  private:
    std::vector<std::string> shots_;
};

} // namespace interactive
