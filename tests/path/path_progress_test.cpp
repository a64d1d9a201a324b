/*
 * Checks a follower that moves along a track of given length by speed times step, holding its
 * distance between 0 and that length. Speed, distance and track length are set separately and
 * persist between advance calls, so each test sets them up, advances and reads the distance back.
 * Bad steps are ignored without an error, while bad speeds and lengths throw PathError.
 */
#include "platform/path/path_progress.h"

#include <gtest/gtest.h>

#include "platform/path/path_error.h"

namespace {

using gg::PathProgress;

TEST(PathProgress, StandsUntilGivenASpeedThenMovesSpeedTimesStep) {
    // Long enough that the end is never reached, so the distances below are free of clamping.
    PathProgress p(1000);
    for (int i = 0; i < 10; ++i) p.advance(1.0f / 60);
    EXPECT_EQ(p.distance(), 0.0f);
    p.setSpeed(6);
    for (int i = 0; i < 600; ++i) p.advance(1.0f / 60);
    EXPECT_NEAR(p.distance(), 60.0f, 1e-4f);
    p.setSpeed(10);  // applies from the next advance
    EXPECT_NEAR(p.distance(), 60.0f, 1e-4f);
    p.advance(0.5f);
    EXPECT_NEAR(p.distance(), 65.0f, 1e-4f);
    p.setSpeed(0);
    p.advance(1);
    EXPECT_NEAR(p.distance(), 65.0f, 1e-4f);
    EXPECT_FALSE(p.atEnd());
}

TEST(PathProgress, ManySmallStepsAlongALongTrackDoNotDrift) {
    PathProgress p(5000);
    p.setSpeed(7.3f);
    const int frames = 30000;  // over eight minutes at 60 frames a second
    for (int i = 0; i < frames; ++i) p.advance(1.0f / 60);
    // The run ends near 3650, short of the track's end. Floats there are about 0.00024 apart, so a
    // total rounded to float at each of 30000 steps could miss this tolerance. The expected value
    // widens the same float step, so the rounding of 1/60 isn't counted as drift.
    EXPECT_NEAR(p.distance(), 7.3 * static_cast<double>(1.0f / 60) * frames, 1e-3);
}

TEST(PathProgress, HoldsAtTheEndWithoutLooping) {
    PathProgress p(10);
    p.setSpeed(4);
    p.advance(2);
    EXPECT_FALSE(p.atEnd());
    // 8 + 4 * 2 would be 16, so the follower stops at 10.
    p.advance(2);
    EXPECT_TRUE(p.atEnd());
    EXPECT_EQ(p.distance(), 10.0f);
    p.advance(100);
    EXPECT_EQ(p.distance(), 10.0f);
    // Running back holds at the start just the same.
    p.setSpeed(-3);
    // Gives 10 - 3 = 7 only if the overshoot of the earlier steps was dropped and not stored past
    // the end.
    p.advance(1);
    EXPECT_NEAR(p.distance(), 7.0f, 1e-5f);
    p.advance(10);
    EXPECT_EQ(p.distance(), 0.0f);
}

TEST(PathProgress, AFrozenOrBadStepMovesNothing) {
    PathProgress p(10);
    p.setSpeed(5);
    // An infinite step must not jump to the end, and a NaN must not stick in the distance, where
    // later steps couldn't clear it.
    for (float step :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        p.advance(step);
    EXPECT_EQ(p.distance(), 0.0f);
}

TEST(PathProgress, DistanceAndTrackLengthClampTogether) {
    PathProgress p(50);
    p.setDistance(80);
    EXPECT_EQ(p.distance(), 50.0f);
    EXPECT_TRUE(p.atEnd());
    p.setDistance(-3);
    EXPECT_EQ(p.distance(), 0.0f);
    p.setDistance(30);
    p.setTrackLength(20);  // a shorter track: the follower ends up at its end
    EXPECT_EQ(p.distance(), 20.0f);
    EXPECT_TRUE(p.atEnd());
    // Lengthening the track leaves the distance at 20, which is now short of the end.
    p.setTrackLength(40);
    EXPECT_FALSE(p.atEnd());
    EXPECT_TRUE(PathProgress().atEnd());  // no track yet: nothing to run
}

TEST(PathProgress, NonFiniteSpeedsAndBadLengthsAreRefused) {
    PathProgress p(10);
    p.setSpeed(2);
    EXPECT_THROW(p.setSpeed(std::numeric_limits<float>::quiet_NaN()), gg::PathError);
    EXPECT_THROW(p.setSpeed(std::numeric_limits<float>::infinity()), gg::PathError);
    // A refused value leaves the earlier one in force; the same holds for the track length below.
    EXPECT_EQ(p.speed(), 2.0f);
    EXPECT_THROW(p.setTrackLength(-1), gg::PathError);
    EXPECT_THROW(PathProgress(std::numeric_limits<float>::infinity()), gg::PathError);
    EXPECT_EQ(p.trackLength(), 10.0f);
}

}  // namespace
