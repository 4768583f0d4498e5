// Random numbers and angle scaling.
#include "core/sinetable.h"
#include "core_fixture.h"
#include "platform/clock.h"

#include <cmath>
#include <set>

namespace coretest {
namespace {

using namespace luminar;

using RandomTest = CoreTest;

// A call with n = 0 returns the new seed itself, so these five values pin the sequence the
// generator steps through from the state a fresh fixture gives it.
TEST_F(RandomTest, SequenceFromSeedZero) {
    const u16 expected[] = {50439, 64582, 34685, 54892, 22227};
    for (u16 e : expected)
        EXPECT_EQ(rndint(0), e);
}

// rndint(1) must always give 0, rndint(5) must stay in 0..4 and reach each of those five values
// within 1000 draws, and rndint(60000) must stay below 60000.
TEST_F(RandomTest, RangeIsZeroToNMinusOne) {
    std::set<u16> seen;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(rndint(1), 0);
        const u16 r = rndint(5);
        EXPECT_LT(r, 5);
        seen.insert(r);
        EXPECT_LT(rndint(60000), 60000);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(RandomTest, RemainderOfTheNewSeed) {
    // rndint(n) is the new seed mod n (unsigned): compare with the seed
    // sequence itself.
    const u16 first = rndint(0);
    // Putting the state back lets this call step from the same seed as the first one, so it must
    // give first mod 1000; with first = 50439 that is 439.
    reset_drawinfo();
    EXPECT_EQ(rndint(1000), first % 1000);
    // The second call yields the second seed, 64582, which is below 65535, so the remainder is the
    // seed itself.
    EXPECT_EQ(rndint(65535), 64582 % 65535);
}

TEST_F(RandomTest, RndseedTakesTheLowWordOfTheTickCount) {
    // The expectation holds only while the tick count does not move between this read and rndseed.
    const u16 ticks = static_cast<u16>(platform::ticks());
    rndseed();
    // The seed is the low 16 bits of the ticks, and one generator step gives (seed + 0x968F) *
    // 0xE609 cut to 16 bits.
    EXPECT_EQ(rndint(0), static_cast<u16>((ticks + 0x968Fu) * 0xE609u));
}

// Entries are 65535 times the sine of d degrees, rounded to the nearest integer, for d = 0..180,
// with full scale at 90.
TEST_F(RandomTest, SineTable) {
    const auto& t = detail::kSineTable;
    EXPECT_EQ(t[0], 0);
    // 65535 * 0.5 = 32767.5 rounds up to 32768, while entry 150, the same sine, holds 32767, so
    // the table is not symmetric about 90.
    EXPECT_EQ(t[30], 32768);
    EXPECT_EQ(t[90], 65535);
    EXPECT_EQ(t[144], 38520);
    EXPECT_EQ(t[150], 32767);
    EXPECT_EQ(t[180], 0);
    for (int d = 0; d <= 180; ++d) {
        if (d == 30 || d == 144 || d == 150) continue; // exact half (30) and the two fixed entries
        const long double v = 65535.0L * std::sin(static_cast<long double>(d) * M_PIl / 180.0L);
        EXPECT_EQ(t[d], static_cast<u16>(std::floor(v + 0.5L))) << d;
    }
}

struct AngleCase {
    i16 (*fn)(i16, i16);
    const char* name;
    i16 value, angle, expected;
};

// The angle word is read as unsigned before reducing it mod 360: -90 is 65446, and 65446 - 181 *
// 360 = 286, so sin gives 100 * -0.961 = -96 and cos gives 100 * 0.276 = 28. Results round rather
// than truncate, as 100 * cos 45 = 70.7 gives 71.
TEST_F(RandomTest, MulsinAndMulcos) {
    // The first case runs on a fresh context, with the cache empty.
    const AngleCase cases[] = {
        {mulcos, "mulcos", 100, 0, 100},        {mulsin, "mulsin", 100, 0, 0},
        {mulsin, "mulsin", 100, 90, 100},       {mulsin, "mulsin", 100, 30, 50},
        {mulsin, "mulsin", 100, 150, 50},       {mulsin, "mulsin", -100, 270, 100},
        {mulcos, "mulcos", 100, 180, -100},     {mulcos, "mulcos", 100, 450, 0},
        {mulcos, "mulcos", 1000, 60, 500},      {mulcos, "mulcos", 100, 45, 71},
        {mulsin, "mulsin", -32768, 90, -32768}, {mulsin, "mulsin", 32767, 90, 32767},
        {mulsin, "mulsin", 100, -90, -96}, // 65446 degrees = 286
        {mulcos, "mulcos", 100, -90, 28},       {mulsin, "mulsin", 100, 360, 0},
        {mulcos, "mulcos", -100, 120, 50},      {mulsin, "mulsin", 0, 77, 0},
        {mulcos, "mulcos", 100, 270, 0},        {mulsin, "mulsin", 100, 181, -2},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(c.fn(c.value, c.angle), c.expected)
            << c.name << "(" << c.value << ", " << c.angle << ")";
}

// Alternating sine and cosine of one angle checks that whatever is kept between calls gives each
// function its own value, not the one last asked for.
TEST_F(RandomTest, CacheKeepsBothFunctionsOfTheAngle) {
    EXPECT_EQ(mulsin(1000, 30), 500);
    EXPECT_EQ(mulcos(1000, 30), 866);
    EXPECT_EQ(mulsin(1000, 30), 500);
    EXPECT_EQ(mulcos(1000, 390), 866); // a different angle word, the same angle
    // 210 is 180 + 30, so both results keep the 30-degree sizes with their signs flipped.
    EXPECT_EQ(mulsin(1000, 210), -500);
    EXPECT_EQ(mulcos(1000, 210), -866);
}

} // namespace
} // namespace coretest
