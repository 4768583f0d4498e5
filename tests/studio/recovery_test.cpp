// The recovery copy under scripts: written while there are unsaved changes
// (at most once a minute), offered at the next start, removed on a clean
// exit or when declined; a copy that cannot be read or written is reported.
#include <filesystem>
#include <map>
#include <optional>

#include <sys/stat.h>

#include "harness.h"

#include "platform/internal.h"
#include "platform/window.h"
#include "studio/recovery.h"

using namespace studiotest;

namespace {

namespace fs = std::filesystem;

void square(Script& s, int x, int y) {
    s.key("2").key("r").mouse(x, y, 0).click(x, y).click(0, 0, 3).wait(1);
}

constexpr double kTicksPerSecond = 18.2065;

// The pixels of (104, 104) and (24, 24) in the copy on disk; -1 for no copy.
std::pair<int, int> copy_pixels() {
    const auto r = studio::read_recovery();
    if (!r) return {-1, -1};
    return {r->canvas.pixels[104 * 320 + 104], r->canvas.pixels[24 * 320 + 24]};
}

} // namespace

TEST_F(StudioTest, RecoveryCopyIsKeptAMinuteApartOfferedAndRemovedOnACleanExit) {
    keep_state_ = true;
    const std::string file = state_dir() + "/luminar-studio/recovery.lsr";
    EXPECT_EQ(studio::recovery_path(), file);

    // A first square at once, a second 10 seconds later, and the copy read
    // at 5, 30 and 70 seconds.
    Script s;
    square(s, 100, 100);
    s.wait(10 * kTicksPerSecond);
    square(s, 20, 20);
    s.wait(70 * kTicksPerSecond).key("1");
    std::map<int, std::pair<int, int>> seen;
    platform::detail::set_headless_poll_hook([&] {
        for (int at : {5, 30, 70})
            if (!seen.contains(at) && platform::elapsed_seconds() >= at) seen[at] = copy_pixels();
    });
    studio::Studio& first = run(s);
    platform::detail::set_headless_poll_hook({});
    const bytes drawn = first.canvas_pixels();
    const bytes palette = palette_now();

    EXPECT_EQ(seen[5], std::make_pair(15, 0)) << "the first change is kept at once";
    EXPECT_EQ(seen[30], std::make_pair(15, 0)) << "not again within the minute";
    EXPECT_EQ(seen[70], std::make_pair(15, 15)) << "the next change a minute later";
    ASSERT_TRUE(fs::exists(file)) << "the session ended without a word: the copy stays";
    EXPECT_EQ(fs::status(fs::path(file).parent_path()).permissions() & fs::perms::others_all,
              fs::perms::none)
        << "the folder is the user's alone";

    // The next start offers it; Y takes it back, with its palette.
    Script again;
    again.key("y").wait(1).shot("recovered.pcx");
    again.key("esc").key("y").wait(1).key("n").wait(1); // quit without saving
    studio::Studio& second = run(again);
    EXPECT_TRUE(has_message("Picture recovered: F2 saves it"));
    const Picture recovered = read_pcx(path("recovered.pcx"));
    EXPECT_EQ(area(recovered.pixels, 0, 0, 319, 183), area(drawn, 0, 0, 319, 183));
    EXPECT_EQ(recovered.palette, palette);
    EXPECT_EQ(second.canvas_pixels(), drawn);
    EXPECT_FALSE(fs::exists(file)) << "a clean exit removes the copy";
    EXPECT_TRUE(fs::is_empty(state_dir() + "/luminar-studio")) << "no temporary file is left";
}

TEST_F(StudioTest, RecoveryCopyKeepsUpWithALongToolSession) {
    // Freehand strokes at once and 20 seconds later, in one long session of
    // the tool; the copy read at 5, 40 and 70 seconds, the tool still open.
    Script s;
    s.key("f").mouse(100, 104, 0).mouse(100, 104, 1).mouse(110, 104, 1).mouse(110, 104, 0);
    s.wait(20 * kTicksPerSecond);
    s.mouse(20, 24, 0).mouse(20, 24, 1).mouse(30, 24, 1).mouse(30, 24, 0);
    s.wait(60 * kTicksPerSecond).click(0, 0, 3).wait(1);
    std::map<int, std::pair<int, int>> seen;
    platform::detail::set_headless_poll_hook([&] {
        for (int at : {5, 40, 70})
            if (!seen.contains(at) && platform::elapsed_seconds() >= at) seen[at] = copy_pixels();
    });
    run(s);
    platform::detail::set_headless_poll_hook({});
    EXPECT_EQ(seen[5], std::make_pair(15, 0));
    EXPECT_EQ(seen[40], std::make_pair(15, 0)) << "not again within the minute";
    EXPECT_EQ(seen[70], std::make_pair(15, 15)) << "the tool's later stroke a minute on";
}

TEST_F(StudioTest, RecoveryCopyTakenInsideAToolIsRenewedWhenTheToolEnds) {
    // Three seconds inside the rectangle tool, whose rubber band follows
    // the mouse, then a rectangle placed and the tool ended; the copy read
    // at 2 seconds (inside the tool) and at 6 (after it).
    Script s;
    s.key("2").key("r").mouse(100, 100, 0).wait(3 * kTicksPerSecond);
    s.click(100, 100).click(0, 0, 3).wait(4 * kTicksPerSecond).key("1");
    std::map<int, std::optional<studio::Recovered>> seen;
    platform::detail::set_headless_poll_hook([&] {
        for (int at : {2, 6})
            if (!seen.contains(at) && platform::elapsed_seconds() >= at)
                seen[at] = studio::read_recovery();
    });
    studio::Studio& st = run(s);
    platform::detail::set_headless_poll_hook({});
    ASSERT_TRUE(seen[2].has_value()) << "a copy is taken inside the tool";
    ASSERT_NE(seen[2]->canvas.pixels, st.canvas_pixels()) << "it shows the band, not the drawing";
    ASSERT_TRUE(seen[6].has_value());
    EXPECT_EQ(seen[6]->canvas.pixels, st.canvas_pixels())
        << "once the tool is over, the copy holds the picture, within the minute";
}

TEST_F(StudioTest, RecoveryCopyDeclinedDamagedOrUnwritable) {
    keep_state_ = true;
    const std::string folder = state_dir() + "/luminar-studio";
    const std::string file = folder + "/recovery.lsr";

    // A copy saved from a named picture: N removes it and nothing changes.
    Script draw;
    draw.key("f2").type("pic").key("enter").wait(2);
    square(draw, 100, 100);
    run(draw);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(studio::read_recovery()->name, "pic.PCX");
    const std::string copy = read_text(file);

    // Esc leaves the copy as it is while the new picture is unchanged.
    Script later;
    later.key("esc").wait(1).key("esc").key("y").wait(1);
    run(later);
    EXPECT_TRUE(has_message("Recovery copy kept until this picture changes"));
    EXPECT_EQ(read_text(file), copy);

    // Y: the picture comes back without its name, which may mean another
    // file here: saving it asks for a name.
    Script take;
    take.key("y").wait(1);
    studio::Studio& taken = run(take);
    EXPECT_TRUE(has_message("pic.PCX recovered: F2 saves it"));
    EXPECT_EQ(taken.file_name(), "");
    EXPECT_EQ(platform::window_title(), "untitled* - LUMINAR Studio");
    EXPECT_EQ(taken.canvas_pixels()[104 * 320 + 104], 15);

    Script decline;
    decline.key("n").wait(1);
    studio::Studio& st = run(decline);
    EXPECT_TRUE(has_message("Recovery copy removed"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(st.canvas_pixels(), bytes(64000, 0));
    EXPECT_EQ(platform::window_title(), "untitled - LUMINAR Studio");

    // Files that are not whole copies are reported and left alone.
    const std::string good = [&] {
        studio::Snapshot snap{bytes(64000, 7), std::string(768, '\x10')};
        studio::write_recovery({snap, "pic.PCX"});
        return read_text(file);
    }();
    for (const std::string& bad : {good.substr(0, good.size() - 1), good + "x", std::string("junk"),
                                   "LUMINAR Studio recovery 1\nname " + std::string(70000, 'a')}) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << bad;
        }
        Script s;
        square(s, 100, 100);
        studio::Studio& damaged = run(s);
        EXPECT_TRUE(has_message("Recovery copy not used")) << bad.size();
        EXPECT_EQ(damaged.canvas_pixels()[104 * 320 + 104], 15) << "the studio went on";
    }

    // A FIFO in its place is not opened (that would wait for a writer).
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    {
        Script s;
        square(s, 100, 100);
        run(s);
        EXPECT_TRUE(has_message("Recovery copy not used"));
    }

    // A state folder that cannot be made: said once, and the studio goes on.
    fs::remove_all(state_dir());
    { std::ofstream(state_dir()) << "a file, not a folder"; }
    Script s;
    square(s, 100, 100);
    square(s, 20, 20);
    studio::Studio& nowhere = run(s);
    int said = 0;
    for (const auto& m : nowhere.messages())
        said += m.rfind("No recovery copy: ", 0) == 0;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(nowhere.canvas_pixels()[24 * 320 + 24], 15);
}

TEST(RecoveryFolder, FollowsTheStateDirectoryVariables) {
    const char* old_state = std::getenv("XDG_STATE_HOME");
    const char* old_home = std::getenv("HOME");
    const std::string keep_state = old_state ? old_state : "", keep_home = old_home ? old_home : "";
    struct Case {
        const char* state;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/s", "/h", "/s/luminar-studio"},
        {nullptr, "/h", "/h/.local/state/luminar-studio"},
        {"relative", "/h", "/h/.local/state/luminar-studio"},
        {"", "/h", "/h/.local/state/luminar-studio"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        c.state ? ::setenv("XDG_STATE_HOME", c.state, 1) : ::unsetenv("XDG_STATE_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        EXPECT_EQ(studio::recovery_folder(), c.want);
    }
    old_state ? ::setenv("XDG_STATE_HOME", keep_state.c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
    old_home ? ::setenv("HOME", keep_home.c_str(), 1) : ::unsetenv("HOME");
}
