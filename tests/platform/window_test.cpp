// The window services headless: a close request that the program answers
// itself, and the title.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse_counter.h"
#include "platform/mouse_driver.h"
#include "platform/session.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {

// Each test stops its session before starting the next one, because a session is begun and ended
// around the shared platform state.
void start(const std::string& script) {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    o.title = "Test";
    platform::start(o);
}

// Polls until QuitRequested; the keys read on the way.
std::string keys_until_quit() {
    std::string got;
    try {
        while (true)
            got += platform::inkey();
    } catch (const platform::QuitRequested&) {
    }
    return got;
}

} // namespace

TEST(CloseAsks, AQuitIsThrownOnceAndTheSessionGoesOn) {
    // Timeline: key a at 1, a close request at 2, key b at 3, another at 4, key c at 5, then the
    // script runs out. With close-asks on, each request throws once and reading goes on; only the
    // script's idle end makes the quit final.
    start("idle 1\nat 1 key a\nat 2 quit\nat 3 key b\nat 4 quit\nat 5 key c\n");
    // Set before the first poll, so the request at time 2 is already the kind the program may
    // decline.
    platform::set_close_asks(true);
    EXPECT_EQ(keys_until_quit(), "a");
    // False here because this quit came from a close request, not from the end of the session.
    EXPECT_FALSE(platform::quit_final());
    EXPECT_EQ(keys_until_quit(), "b") << "input goes on after the close request";
    // A wait between requests must neither throw nor swallow key c, which is read next.
    platform::wait_retrace(); // waits work too
    EXPECT_EQ(keys_until_quit(), "c") << "then the idle end of the script";
    EXPECT_TRUE(platform::quit_final());
    // Once the quit is final, every later poll and wait throws again.
    EXPECT_THROW(platform::inkey(), platform::QuitRequested) << "the idle end is final";
    EXPECT_THROW(platform::wait_retrace(), platform::QuitRequested);
    platform::stop();
}

TEST(CloseAsks, OffAQuitStaysAskedAsItAlwaysWas) {
    // Off by default: the request at time 1 is final at once, so key a at time 2 is never read and
    // the string stays empty.
    start("at 1 quit\nat 2 key a\n");
    EXPECT_EQ(keys_until_quit(), "");
    EXPECT_TRUE(platform::quit_final());
    EXPECT_THROW(platform::inkey(), platform::QuitRequested);
    EXPECT_THROW(platform::wait_retrace(), platform::QuitRequested);
    platform::stop();

    // Turned off again after a request: the next one is final.
    start("at 1 quit\nat 2 quit\nat 3 key a\n");
    // The first request is answered as a question; after switching off, the second request at time
    // 2 is final and key a at 3 is never read.
    platform::set_close_asks(true);
    keys_until_quit();
    platform::set_close_asks(false);
    keys_until_quit();
    EXPECT_TRUE(platform::quit_final());
    EXPECT_THROW(platform::inkey(), platform::QuitRequested);
    platform::stop();
}

// The title is returned exactly as the program set it, not rebuilt from the options.
TEST(WindowTitle, TitleAndUnsavedWorkStartAsTheOptionsSayAndFollowTheProgram) {
    start("");
    EXPECT_EQ(platform::window_title(), "Test");
    EXPECT_FALSE(platform::unsaved_work());
    platform::set_title("pic.PCX* - Test");
    platform::set_unsaved_work(true);
    EXPECT_EQ(platform::window_title(), "pic.PCX* - Test");
    EXPECT_TRUE(platform::unsaved_work());
    platform::stop();
    start("");
    EXPECT_EQ(platform::window_title(), "Test") << "each session starts afresh";
    EXPECT_FALSE(platform::unsaved_work()) << "each session starts afresh";
    platform::stop();
}

TEST(MouseCounter, FollowsShowAndHide) {
    start("");
    std::int16_t status = 0, buttons = 0;
    // The reset leaves the counter at -1, with the cursor hidden.
    platform::mouse_reset(status, buttons);
    EXPECT_EQ(platform::mouse_show_counter(), -1);
    // Worked: -1 + 1 = 0, then a second show holds it at 0; two hides then give -2, with no floor.
    platform::mouse_show();
    platform::mouse_show();
    EXPECT_EQ(platform::mouse_show_counter(), 0) << "showing stops at 0";
    platform::mouse_hide();
    platform::mouse_hide();
    EXPECT_EQ(platform::mouse_show_counter(), -2);
    platform::stop();
    // With no driver, hiding leaves the counter at 0.
    start("mouse none\n");
    platform::mouse_hide();
    EXPECT_EQ(platform::mouse_show_counter(), 0) << "no driver";
    platform::stop();
}

TEST(PeriodicTask, RunsOnTimeInsidePollsAndWaitsNeverInsideItself) {
    start("");
    std::vector<double> runs;
    int nested = 0;
    // The task has a period of 1 s and runs from inside polls and waits; the wait inside it must
    // not start the task again, so nested ends equal to the number of runs.
    platform::set_periodic_task(1.0, [&] {
        runs.push_back(platform::elapsed_seconds());
        platform::wait_retrace(); // a wait inside the task runs no task again
        ++nested;
    });
    // In a headless session each poll moves the time on, so this loop ends; by 3.5 s the task has
    // run at about 1, 2 and 3 s.
    while (platform::elapsed_seconds() < 3.5)
        platform::inkey(); // polls alone move the time on
    ASSERT_EQ(runs.size(), 3u);
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_NEAR(runs[i], 1.0 * static_cast<double>(i + 1), 0.02) << i;
    EXPECT_EQ(nested, 3);
    // A period of 0 with an empty function stops the task.
    platform::set_periodic_task(0, {});
    // 18.2 * 3 ticks is about 3 s, well past the 1 s period, so a task still set would run again
    // during this wait.
    platform::tone(100, 18.2 * 3); // a long wait
    EXPECT_EQ(runs.size(), 3u) << "stopped";
    platform::stop();
}
