// The umbrella header compiles on its own and brings every subsystem.
#include "luminar.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/session.h"

TEST(Umbrella, DrawsThroughTheWholeLibrary) {
    platform::Options o;
    o.headless = true;
    platform::start(o);
    ASSERT_TRUE(platform::set_graphics_mode());
    luminar::reset_drawinfo();
    luminar::rectangle(10, 10, 20, 20, 9, 0, 2);
    EXPECT_EQ(luminar::gpoint(15, 15), 9);
    EXPECT_EQ(luminar::gpoint(25, 25), 0);
    EXPECT_STREQ(luminar::version(), "1.0.0");
    platform::stop();
}
