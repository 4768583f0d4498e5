// The status overlay: shown over the window's picture, never in the screen
// memory, and out of the pointer's way.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/internal.h"
#include "platform/mouse_driver.h"
#include "platform/overlay.h"
#include "platform/session.h"

TEST(Overlay, ShowsOverThePictureAtTheEdgeAwayFromThePointer) {
    platform::Options o;
    o.headless = true;
    platform::start(o);
    platform::set_graphics_mode();
    std::int16_t st = 0, n = 0;
    platform::mouse_reset(st, n); // cursor hidden
    const std::vector<std::uint8_t> strip(320 * 16, 4); // two rows of text: colour 4
    std::vector<std::uint32_t> frame(platform::kScreenBytes);
    const std::uint32_t black = 0xFF000000u;
    // Rows of the composed frame in colour 4 (red in the start palette).
    auto red_rows = [&] {
        platform::detail::compose_frame(frame.data());
        std::vector<int> rows;
        for (int y = 0; y < 200; ++y)
            if (frame[static_cast<std::size_t>(y * 320 + 5)] != black) rows.push_back(y);
        return rows;
    };
    auto span = [](int from, int count) {
        std::vector<int> v;
        for (int i = 0; i < count; ++i)
            v.push_back(from + i);
        return v;
    };
    struct Case {
        bool top;
        int pointer_y;
        int first_row;
    };
    for (const Case c : {Case{false, 100, 184}, Case{false, 170, 0}, Case{false, 199, 0},
                         Case{true, 100, 0}, Case{true, 20, 184}}) {
        platform::set_overlay(strip, c.top);
        platform::mouse_set_position(320, static_cast<std::int16_t>(c.pointer_y));
        EXPECT_EQ(red_rows(), span(c.first_row, 16)) << c.top << " " << c.pointer_y;
        EXPECT_EQ(platform::overlay_top(), c.first_row);
    }
    for (int i = 0; i < platform::kScreenBytes; ++i)
        ASSERT_EQ(platform::screen()[i], 0) << "never in the screen memory";
    platform::clear_overlay();
    EXPECT_TRUE(red_rows().empty());
    EXPECT_EQ(platform::overlay_top(), -1);
    // An incomplete row is dropped; more than 40 rows are cut to 40.
    platform::set_overlay(std::vector<std::uint8_t>(320 * 3 + 100, 4));
    EXPECT_EQ(platform::overlay_pixels().size(), 320u * 3);
    platform::set_overlay(std::vector<std::uint8_t>(320 * 90, 4));
    EXPECT_EQ(platform::overlay_pixels().size(), 320u * 40);
    platform::stop();
}
