#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/core/wall_clock.h"

TEST(WallClock, TicksRoundTripAcrossMonthEndsAndLeapYears) {
    using gg::WallClock;
    EXPECT_EQ(WallClock::toTicks({1, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(WallClock::toTicks({1970, 1, 1, 0, 0, 0}), 621355968000000000LL);
    // The Unix epoch is the well-known 621355968000000000; 2026-03-01 10:00:00 follows from it.
    EXPECT_EQ(WallClock::toTicks({2026, 3, 1, 10, 0, 0}), 639079560000000000LL);
    for (auto c : {gg::CivilTime{2024, 2, 29, 23, 59, 59}, gg::CivilTime{2023, 12, 31, 0, 0, 0},
                   gg::CivilTime{2000, 3, 1, 12, 30, 5}}) {
        auto back = WallClock::fromTicks(WallClock::toTicks(c));
        // The formatted text holds only the date, so the seconds are compared separately.
        EXPECT_EQ(WallClock::formatDate(back), WallClock::formatDate(c));
        EXPECT_EQ(back.second, c.second);
    }
    EXPECT_EQ(WallClock::formatDate(WallClock::fromTicks(WallClock::toTicks({2024, 2, 28, 23, 0, 0}) +
                                                          2 * 3600 * WallClock::kTicksPerSecond)),
              "2024-02-29");
    EXPECT_FALSE(WallClock::parse("2023-02-29 00:00:00"));
    EXPECT_FALSE(WallClock::parse("tomorrow"));
    ASSERT_TRUE(WallClock::parse("2026-03-01 10:00:00"));
    WallClock::set(*WallClock::parse("2026-03-01 10:00:00"), 0);
    WallClock::setRunTime(90.5);
    // The run time is added to the set start: 90.5 seconds at ten million ticks each are
    // 905000000.
    EXPECT_EQ(WallClock::nowTicks(), 639079560000000000LL + 905000000LL);
    WallClock::useSystemClock();
    WallClock::setRunTime(0);
}

TEST(Random, BoundsAndGuids) {
    std::set<int> seen;
    // The bounds come in reverse order: the first, 3, can be drawn and the second, -3, cannot.
    // With 2000 draws over six values, missing one is practically impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(gg::Random::range(3, -3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    for (int i = 0; i < 1000; ++i) {
        float v = gg::Random::range(0.5f, 1.5f);
        EXPECT_GE(v, 0.5f);
        EXPECT_LE(v, 1.5f);
    }
    const std::string g = gg::newGuid();
    ASSERT_EQ(g.size(), 36u);
    EXPECT_EQ(g[8], '-');
    EXPECT_EQ(g[23], '-');
    EXPECT_EQ(g.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_NE(gg::newGuid(), g);
}

// GUIDs name files that must not repeat from one launch to the next, so they come from a source of
// their own: the game's seed does not repeat them, and drawing them does not move the game's numbers.
TEST(Random, GuidsNeitherFollowTheSeedNorConsumeTheGamesNumbers) {
    gg::Random::seed(1);
    const float first = gg::Random::value();
    gg::Random::seed(1);
    const std::string a = gg::newGuid();
    EXPECT_EQ(gg::Random::value(), first);
    gg::Random::seed(1);
    const std::string b = gg::newGuid();
    EXPECT_NE(a, b);
}
