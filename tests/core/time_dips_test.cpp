/*
 * Checks the slow-motion factor that TimeDips gives for each step of real time. A dip sets a depth
 * and a length, advance() returns the factor while using up time, and upcoming() reads the factor
 * without moving on.
 */
#include "platform/core/time_dips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gg {
namespace {

const float kReal = static_cast<float>(1.0 / 60);

TEST(TimeDips, ADipStartsAtItsDepthEasesBackAndEndsAtExactlyOne) {
    TimeDips d;
    EXPECT_EQ(d.advance(kReal), 1.0f);
    d.dip(0.3f, 0.35f);
    EXPECT_EQ(d.upcoming(), 0.3f);
    float last = 0;
    int steps = 0;
    // The step limit keeps a dip that fails to end from hanging the test. 0.35 * 60 gives the 21
    // steps expected below.
    while (d.active() && steps < 100) {
        const float f = d.advance(kReal);
        EXPECT_GE(f, last);
        EXPECT_LT(f, 1.0f);
        last = f, ++steps;
    }
    EXPECT_EQ(steps, 21);  // 0.35 s of 1/60 s steps
    EXPECT_EQ(d.advance(kReal), 1.0f);
}

TEST(TimeDips, OverlappingDipsTakeTheSlowestAndClearEndsThemAll) {
    TimeDips d;
    d.dip(0.5f, 1.0f);
    d.advance(0.5f);
    d.dip(0.3f, 0.2f);
    EXPECT_EQ(d.upcoming(), 0.3f);
    // 0.75 s of the long dip's 1 s have now passed, and the short one's 0.2 s are used up.
    d.advance(0.25f);  // the short one is over; the long one is three quarters back
    EXPECT_GT(d.upcoming(), 0.5f);
    EXPECT_LT(d.upcoming(), 1.0f);
    d.clear();
    EXPECT_FALSE(d.active());
    EXPECT_EQ(d.advance(kReal), 1.0f);
}

TEST(TimeDips, ADipThatIsNoSlowMotionIsIgnored) {
    // A depth above 1 would speed time up. NAN makes every ordered comparison false, so a plain
    // "depth <= 0" test would not catch it.
    struct Case {
        float depth, seconds;
    } cases[] = {{0, 0.3f}, {-1, 0.3f}, {1.5f, 0.3f}, {0.3f, 0}, {0.3f, -1}, {NAN, 0.3f}, {0.3f, INFINITY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " for " << c.seconds);
        TimeDips d;
        d.dip(c.depth, c.seconds);
        EXPECT_FALSE(d.active());
    }
}

}  // namespace
}  // namespace gg
