// The game's rules and assets, case by case: the hit test's square, the
// steering tables, the sprite frames, the saves near the screen's edges,
// the status line, the sprite sheet and what the asset preparation cuts
// out of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/core.h"
#include "game/module.h"
#include "game/regions.h"
#include "game/sheet_art.h"
#include "harness.h"
#include "imagefile/pcx.h"
#include "platform/capture.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/session.h"

namespace ks = kestrevance;

namespace {

// A headless session on the graphics screen, for the routines run alone.
class Screen : public ::testing::Test {
  protected:
    // Each test gets a fresh headless session in graphics mode, with the draw info and the global
    // state g reset, so nothing carries over from an earlier test.
    void SetUp() override {
        platform::Options o;
        o.headless = true;
        platform::start(o);
        ASSERT_TRUE(platform::set_graphics_mode());
        luminar::reset_drawinfo();
        ks::g = ks::State{};
    }
    void TearDown() override { platform::stop(); }
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Rules, HitTestSquareIsTheMissileWidenedByFourStrictly) {
    struct Case {
        int ipx, ipy, hit;
    };
    // The missile as last drawn at (100, 50); the interceptor's centre is
    // (ipx + 3, ipy + 3).
    const Case cases[] = {
        {96 - 3, 53, 0},   {97 - 3, 53, -1}, // 3 left of the sprite's edge hits, 4 misses
        {111 - 3, 53, -1}, {112 - 3, 53, 0}, // right side
        {104, 47 - 3, -1}, {104, 46 - 3, 0}, // top
        {104, 61 - 3, -1}, {104, 62 - 3, 0}, // bottom
        {100, 50, -1},
    };
    // Per the table, a hit needs the centre strictly between 96 and 112 in x and between 46 and 62
    // in y: ipx 94 gives centre 97 and hits, while ipx 93 gives 96 and misses.
    for (const Case& c : cases) {
        // The state is reset for each case so that a hit left by an earlier case cannot pass a
        // later one.
        ks::g = ks::State{};
        ks::g.mpx = 100;
        ks::g.mpy = 50;
        ks::g.ipx = static_cast<ks::i16>(c.ipx);
        ks::g.ipy = static_cast<ks::i16>(c.ipy);
        ks::hittest();
        EXPECT_EQ(ks::g.hit, c.hit) << c.ipx << "," << c.ipy;
    }
}

TEST(Rules, SteeringStepsShrinkAsTheInterceptorClosesIn) {
    struct Case {
        int d, idx, idy;
    };
    // The interceptor sits d from the crosshair on both axes and steps toward it. The x step is 12
    // from 160 away, 10 from 80, 8 below 80, 4 below 10 and 0 below 3. The y step is 8 from 50, 4
    // from 10, 2 from 3, and 0 for distances over 200.
    const Case cases[] = {
        {-319, 12, 0}, {-200, 12, 8},  {-160, 12, 8},  {-159, 10, 8},  {-80, 10, 8},
        {-79, 8, 8},   {-50, 8, 8},    {-49, 8, 4},    {-10, 8, 4},    {-9, 4, 2},
        {-3, 4, 2},    {-2, 0, 0},     {0, 0, 0},      {2, 0, 0},      {3, -4, -2},
        {9, -4, -2},   {10, -8, -4},   {49, -8, -4},   {50, -8, -8},   {79, -8, -8},
        {80, -10, -8}, {159, -10, -8}, {160, -12, -8}, {200, -12, -8}, {201, -12, 0},
    };
    for (const Case& c : cases) {
        ks::g = ks::State{};
        ks::g.cx = 160;
        ks::g.cy = 100;
        ks::g.ix = static_cast<ks::i16>(160 + c.d);
        ks::g.iy = static_cast<ks::i16>(100 + c.d);
        ks::steer();
        EXPECT_EQ(ks::g.idx, c.idx) << "dX " << c.d;
        EXPECT_EQ(ks::g.idy, c.idy) << "dY " << c.d;
    }
}

TEST(Rules, SpriteFramesFollowTheStep) {
    struct Case {
        int idx, idy, frame;
    };
    // Frames run 1 to 8 clockwise from straight up: 3 is right, 5 down and 7 left. A component
    // below 3 counts as none, so (2, 2) gives frame 1 and (3, 2) gives frame 3.
    const Case cases[] = {{-3, -3, 8}, {-3, 0, 7}, {-3, 3, 6},  {0, -3, 1},
                          {0, 0, 1},   {2, 2, 1},  {0, 3, 5},   {3, -3, 2},
                          {3, 2, 3},   {3, 3, 4},  {12, -8, 2}, {-12, 8, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(ks::interceptor_frame(static_cast<ks::i16>(c.idx), static_cast<ks::i16>(c.idy)),
                  c.frame)
            << c.idx << "," << c.idy;
    // The missile's frame follows the sign of its horizontal step: left gives 1, straight 2 and
    // right 3.
    EXPECT_EQ(ks::missile_frame(-2), 1);
    EXPECT_EQ(ks::missile_frame(0), 2);
    EXPECT_EQ(ks::missile_frame(1), 3);
}

TEST(Rules, MovesHoldTheSpritesOnTheScreen) {
    ks::g = ks::State{};
    ks::g.ix = 305;
    ks::g.iy = 3;
    ks::g.idx = 12;
    ks::g.idy = -8;
    // The old position goes to ipx and ipy before the move; 305 + 12 is held at 310, and 3 - 8 is
    // held at 0.
    ks::move_interceptor();
    EXPECT_EQ(ks::g.ipx, 305);
    EXPECT_EQ(ks::g.ipy, 3);
    EXPECT_EQ(ks::g.ix, 310);
    EXPECT_EQ(ks::g.iy, 0);
    ks::g.iy = 195;
    ks::g.idy = 8;
    ks::move_interceptor();
    EXPECT_EQ(ks::g.iy, 199);

    ks::g.mx = 318; // a new missile may start beyond 310
    ks::g.my = 150;
    ks::g.mdx = 1;
    ks::g.mdy = 10;
    // mpx keeps the start of 318, while x, which is 319 after the step, is held at 310.
    ks::move_missile();
    EXPECT_EQ(ks::g.mpx, 318);
    EXPECT_EQ(ks::g.mx, 310);
    EXPECT_EQ(ks::g.my, 160); // not limited: the impact ends the flight
}

TEST_F(Screen, SavesNearTheEdgesAreCutAndRestoredExactly) {
    struct Case {
        int x, y, size, w, h;
    };
    // Each case gives the corner, the square size and the expected clipped width and height. At
    // (306, 195), a 16 square keeps 320 - 306 = 14 columns and 200 - 195 = 5 rows.
    const Case cases[] = {{318, 100, 8, 2, 8},
                          {310, 199, 8, 8, 1},
                          {306, 195, 16, 14, 5},
                          {0, 0, 16, 16, 16},
                          {319, 199, 16, 1, 1}};
    std::uint8_t* screen = platform::screen();
    for (const Case& c : cases) {
        // The pattern makes neighbouring pixels differ by 7 and rows differ too, so a restore
        // shifted by one pixel or one row changes the screen.
        for (int i = 0; i < platform::kScreenBytes; ++i)
            screen[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
        const std::vector<std::uint8_t> before(screen, screen + platform::kScreenBytes);
        std::vector<ks::i16> block(ks::kBigSlot, 0);
        const ks::SavedRect at = ks::save_rect(static_cast<ks::i16>(c.x), static_cast<ks::i16>(c.y),
                                               c.size, c.size, block);
        // The block header is the saved width in bits, at 8 per pixel, followed by the height: 2
        // columns give 16.
        EXPECT_EQ(block[0], c.w * 8);
        EXPECT_EQ(block[1], c.h);
        // A sprite drawn over it, then the restore.
        luminar::setmode(0);
        // The painted square is clipped the same way, so every pixel it covers lies inside the
        // saved part.
        for (int y = c.y; y < std::min(c.y + c.size, 200); ++y)
            for (int x = c.x; x < std::min(c.x + c.size, 320); ++x)
                screen[x + 320 * y] = 255;
        ks::restore_rect(at, block);
        // The whole screen is compared, so the restore must also leave every pixel outside the
        // rectangle untouched.
        EXPECT_TRUE(std::equal(before.begin(), before.end(), screen)) << c.x << "," << c.y;
    }
}

TEST_F(Screen, StatusLineFieldsAreThreeWideFromColumnSeven) {
    ks::g.impacted = 5;
    ks::g.intercepted = 19;
    // showstatus writes row 1 and showfinal writes row 2, with each count right-aligned in three
    // columns: 5 becomes "  5".
    ks::showstatus();
    ks::showfinal();
    const auto& t = platform::trace_lines();
    ASSERT_GE(t.size(), 2u);
    EXPECT_NE(t[t.size() - 2].find(" print 1 7 Impacted:  5 Intercepted: 19"), std::string::npos);
    EXPECT_NE(t[t.size() - 1].find(" print 2 7 Impacted:  5 Intercepted: 19"), std::string::npos);
    EXPECT_EQ(platform::csrlin(), 2);
    EXPECT_EQ(platform::pos(), 35); // 28 characters from column 7 end at 34
}

TEST_F(Screen, CommittedSheetIsTheOneTheProgramDraws) {
    const std::string made = std::string(LUMINAR_BINARY_DIR) + "/test_game_sheet.pcx";
    ks::write_sheet(made);
    const std::string a = read_file(made), b = read_file(gametest::sheet_path());
    // The copy is removed before the assertions, so a failing one still leaves no file behind.
    std::remove(made.c_str());
    ASSERT_GT(a.size(), 900u);
    EXPECT_TRUE(a == b) << "game/kestrvnc.pcx is stale: rebuild it with make_sheet";
}

TEST_F(Screen, SheetPaletteMakesTheCrosshairStandOut) {
    const std::string pal = ks::sheet_palette();
    auto rgb = [&](int i) {
        return std::array<int, 3>{pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]};
    };
    auto brightness = [&](int i) {
        const auto c = rgb(i);
        // With weights 3, 6 and 1, six-bit levels give a brightness from 0 to 630, so the margin
        // of 250 is nearly two fifths of the range.
        return 3 * c[0] + 6 * c[1] + c[2];
    };
    // What the band, the sky and the ground turn into under exclusive-or
    // with 255 is far brighter than what they are.
    for (int c : {0, 160, 165, 171, 176, 183, 191})
        EXPECT_GT(brightness(255 - c), brightness(c) + 250) << c;
    // The sky runs from dark to lighter; the text colour 15 is white.
    for (int i = 177; i <= 191; ++i)
        EXPECT_GE(brightness(i), brightness(i - 1));
    EXPECT_EQ(rgb(15), (std::array<int, 3>{63, 63, 63}));
    EXPECT_EQ(rgb(0), (std::array<int, 3>{0, 0, 0}));
}

TEST(Assets, SpritesAreCutFromTheSheetByTheRegionTable) {
    std::vector<ks::i16> explosion_background;
    std::vector<ks::i16> scene;
    bool seen = false;
    // The observer keeps only the first tick's explosion slot 0 and screen buffer; every later
    // tick returns at once.
    const gametest::Outcome o = gametest::play(
        "at 1 mouse 160 100 0\nat 3 key esc\nat 20 key x\n", [&](const ks::State& s) {
            if (seen) return;
            seen = true;
            explosion_background.assign(s.explimg.begin(), s.explimg.begin() + ks::kBigSlot);
            scene = s.screenbuf;
        });
    ASSERT_TRUE(seen);
    // No explosion yet: slot 0 of the explosion blocks is all zero.
    for (ks::i16 w : explosion_background)
        EXPECT_EQ(w, 0);

    // Each block equals the sheet's pixels at its region's corner.
    platform::Options opts;
    opts.headless = true;
    platform::start(opts);
    ASSERT_TRUE(platform::set_graphics_mode());
    // A separate session loads the committed sheet so that each region can be captured from its
    // pixels.
    luminar::loadpcx(gametest::sheet_path());
    auto expect_block = [&](const std::vector<ks::i16>& blocks, int slot_len, int k, int r,
                            int size) {
        std::vector<ks::i16> want(ks::kBigSlot, 0);
        const auto& reg = ks::kRegions[r];
        platform::capture(reg.x0, reg.y0, reg.x0 + size - 1, reg.y0 + size - 1, want);
        // Only the words that a capture of that size fills are compared; the rest of the slot is
        // ignored.
        const int words = static_cast<int>(platform::block_words(size, size));
        for (int i = 0; i < words; ++i)
            ASSERT_EQ(blocks[k * slot_len + i], want[i]) << "region " << r << " word " << i;
    };
    const ks::State& s = o.end;
    // Regions map to slots in order: buildings 0 to 9 go to slots 0 to 9, launchers 10 to 13 to 0
    // to 3, explosions 14 to 21 to 1 to 8, interceptors 22 to 29 to 1 to 8, and missiles 30 to 32
    // to 1 to 3.
    for (int r = 0; r <= 9; ++r)
        expect_block(s.bldgimg, ks::kBigSlot, r, r, 16);
    for (int r = 10; r <= 13; ++r)
        expect_block(s.launchimg, ks::kBigSlot, r - 10, r, 16);
    for (int r = 14; r <= 21; ++r)
        expect_block(s.explimg, ks::kBigSlot, r - 13, r, 16);
    for (int r = 22; r <= 29; ++r)
        expect_block(s.intimg, ks::kSmallSlot, r - 21, r, 8);
    for (int r = 30; r <= 32; ++r)
        expect_block(s.misimg, ks::kSmallSlot, r - 29, r, 8);
    // bldgimg slot 3 is b2f, taken at (25, 25)-(40, 40).
    EXPECT_EQ(ks::kRegions[3].des, "b2f");
    EXPECT_EQ(ks::kRegions[3].x0, 25);
    EXPECT_EQ(ks::kRegions[3].y0, 25);
    // Every sprite shows something, and the flicker colours are the sheet's
    // 128..159.
    for (int k = 0; k < 10; ++k) {
        int lit = 0;
        // Words 2 to 129 hold the 256 pixel bytes of a 16 by 16 sprite, after the two header
        // words.
        for (int i = 2; i < 130; ++i)
            lit += s.bldgimg[k * ks::kBigSlot + i] != 0;
        EXPECT_GT(lit, 20) << "building slot " << k;
    }
    for (ks::i16 i = 0; i < 32; ++i) {
        std::uint8_t r, g, b;
        // After loadpcx the DAC holds the sheet's palette, so entries 128 to 159 are read from it.
        platform::dac_get(128 + i, r, g, b);
        EXPECT_EQ(s.flickred[i], r);
        EXPECT_EQ(s.flickgreen[i], g);
        EXPECT_EQ(s.flickblue[i], b);
    }
    platform::stop();

    // The empty scene: a black band, sky and ground, no text, no building.
    ASSERT_EQ(scene.size(), static_cast<std::size_t>(ks::kScreenSlot));
    // This is the same header as a saved block: 320 pixels make 2560 bits of width, over 200 rows.
    EXPECT_EQ(scene[0], 2560);
    EXPECT_EQ(scene[1], 200);
    const auto* px = reinterpret_cast<const std::uint8_t*>(scene.data() + 2);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int c = px[x + 320 * y];
            // Rows 0 to 7 are the black band, rows 8 to 169 use sky colours 176 to 191, and rows
            // 170 to 199 use ground colours 160 to 171.
            if (y < 8)
                ASSERT_EQ(c, 0) << x << "," << y;
            else if (y < 170)
                ASSERT_TRUE(c >= 176 && c <= 191) << x << "," << y << " " << c;
            else
                ASSERT_TRUE(c >= 160 && c <= 171) << x << "," << y << " " << c;
        }
}
