// A headless session per test, started from an input script.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "platform/session.h"

namespace devices_test {

inline void start_session(const std::string& script = "") {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    platform::start(o);
    luminar::reset_drawinfo();
}

class Session : public ::testing::Test {
  protected:
    void TearDown() override { platform::stop(); }
};

// Virtual time in clock ticks (1/18.2 s) since the session started.
inline double ticks() {
    return platform::elapsed_seconds() * 18.2;
}

} // namespace devices_test
