/*
 * Checks tracks assembled from straights, arcs and S-bends against positions and lengths worked
 * out by plain geometry. A builder carries a pose, position and heading, that each segment starts
 * from and moves on; build then turns the collected points into a Spline that is measured by
 * distance. Heading 0 runs along +z and 90 along +x, so right turns add to the heading and left
 * turns subtract. The tests compare the builder's pose and planned length with the finished
 * spline, and check that a refused segment changes nothing.
 */
#include "platform/path/track_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/path/path_error.h"

namespace {

using gg::TrackBuilder;
using gg::Turn;
using gg::vec3;

constexpr float kPi = std::numbers::pi_v<float>;

MATCHER_P2(Near, expected, tolerance, "") {
    // Straight-line distance, not a check per axis. A NaN coordinate makes the comparison false,
    // so it fails the match.
    return glm::distance(arg, expected) <= tolerance;
}

struct ArcCase {
    float radius, degrees;
    Turn turn;
};

class ArcLength : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcLength, MatchesTheCircleAndEndsWhereTheCircleDoes) {
    const ArcCase c = GetParam();
    TrackBuilder b({0, 1, 0}, 0);
    b.arc(c.radius, c.degrees, c.turn);
    const gg::Spline s = b.build("Arc");
    // The circle's share of the circumference: radius 10 over 90 degrees gives about 15.708.
    const float expected = 2 * kPi * c.radius * c.degrees / 360;
    // The fixed 1e-4 keeps the tolerance usable for the shortest arc, about 0.061 long, where the
    // relative part alone would be near 6e-6.
    EXPECT_NEAR(s.length(), expected, 1e-4f * expected + 1e-4f);
    EXPECT_NEAR(b.plannedLength(), expected, 1e-5f * expected);

    // From +z, a right turn circles a centre at +x, a left turn one at -x.
    const float side = c.turn == Turn::Right ? 1.0f : -1.0f;
    const vec3 centre(side * c.radius, 1, 0);
    const float a = glm::radians(c.degrees);
    // For radius 10 and 90 degrees to the right, the centre is (10, 1, 0) and the end (10, 1, 10);
    // to the left, x is negated.
    const vec3 end = centre + vec3(-side * c.radius * std::cos(a), 0, c.radius * std::sin(a));
    EXPECT_THAT(s.positionAt(s.length()), Near(end, 1e-3f * c.radius));
    // The remainder compares headings modulo 360, so the full left circle passes whether the
    // builder reports -360, 0 or 360.
    EXPECT_NEAR(std::remainder(b.headingDegrees() - side * c.degrees, 360.0f), 0.0f, 1e-3f);
    // Samples between the ends too, since a curve could have the right length and end yet bulge
    // off the circle.
    for (float d = 0; d <= s.length(); d += s.length() / 17)
        EXPECT_NEAR(glm::distance(s.positionAt(d), centre), c.radius, 5e-4f * c.radius) << d;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcLength,
                         ::testing::Values(ArcCase{10, 90, Turn::Right}, ArcCase{10, 90, Turn::Left},
                                           ArcCase{1, 180, Turn::Right}, ArcCase{25, 45, Turn::Left},
                                           ArcCase{3, 360, Turn::Left}, ArcCase{400, 30, Turn::Right},
                                           ArcCase{0.5f, 7, Turn::Right}));

TEST(TrackBuilder, SegmentsJoinOnePoseToTheNext) {
    // Heading 90 runs along +x; turning left from there runs along +z again.
    TrackBuilder b({2, 0, 3}, 90);
    // From (2, 0, 3) the straight reaches (12, 0, 3), the quarter turn (16, 0, 7) and the last
    // straight (16, 0, 13). The turn is 4 * pi / 2 = 2 pi long, hence 16 + 2 pi in all.
    b.straight(10).arc(4, 90, Turn::Left).straight(6);
    EXPECT_THAT(b.position(), Near(vec3(16, 0, 13), 1e-4f));
    EXPECT_NEAR(b.headingDegrees(), 0.0f, 1e-4f);
    const gg::Spline s = b.build("Joined");
    EXPECT_NEAR(s.length(), 16 + 2 * kPi, 1e-3f);
    // The straights stay straight right up to the bend.
    EXPECT_THAT(s.positionAt(9), Near(vec3(11, 0, 3), 1e-3f));
    EXPECT_THAT(s.positionAt(s.length() - 5), Near(vec3(16, 0, 8), 1e-3f));
}

TEST(TrackBuilder, SBendShiftsSidewaysAndKeepsItsHeading) {
    // Covers both sides, an offset equal to the length, which is the largest allowed, and bends
    // that are exactly or almost straight. A positive offset shifts towards +x.
    struct Case {
        float length, offset;
    } cases[] = {{20, 3}, {20, -3}, {10, 10}, {30, 0}, {100, 0.01f}};
    for (const Case& c : cases) {
        TrackBuilder b;
        b.sBend(c.length, c.offset).straight(5);
        EXPECT_THAT(b.position(), Near(vec3(c.offset, 0, c.length + 5), 1e-4f)) << c.offset;
        EXPECT_NEAR(b.headingDegrees(), 0.0f, 1e-4f);
        const gg::Spline s = b.build("S");
        EXPECT_NEAR(s.length(), b.plannedLength(), 2e-3f);
        // One unit before the end lies within the closing straight, so this shows that the bend
        // hands over in its original direction.
        EXPECT_THAT(s.tangentAt(s.length() - 1), Near(vec3(0, 0, 1), 1e-4f));
    }
}

TEST(TrackBuilder, RiseLiftsEvenlyAlongTheSegment) {
    TrackBuilder b;
    b.straight(10, 2).arc(5, 90, Turn::Right, 1).straight(4);
    EXPECT_NEAR(b.position().y, 3.0f, 1e-5f);
    const gg::Spline s = b.build("Ramp");
    // The straight's length is its level run, so half of it covers 5 along and 1 up, a sloped
    // distance of about 5.099. The height there must be half the rise of 2.
    EXPECT_NEAR(s.positionAt(std::hypot(5.0f, 1.0f)).y, 1.0f, 1e-3f);
    EXPECT_NEAR(s.length(), b.plannedLength(), 2e-3f);
}

TEST(TrackBuilder, OutOfRangeSegmentsAreRefusedNamingTheField) {
    const float inf = std::numeric_limits<float>::infinity();
    // Each row spoils one argument, except the long arc: radius 90000 and 180 degrees are each in
    // range, but together they give about 282743, over the limit.
    struct Case {
        std::function<void(TrackBuilder&)> add;
        const char* message;
    } cases[] = {
        {[](TrackBuilder& b) { b.straight(0); },
         "straight 'length' must be a positive number up to 100000, got 0"},
        {[](TrackBuilder& b) { b.straight(-2.5f); },
         "straight 'length' must be a positive number up to 100000, got -2.5"},
        {[&](TrackBuilder& b) { b.straight(inf); },
         "straight 'length' must be a positive number up to 100000, got inf"},
        {[](TrackBuilder& b) { b.straight(5, 2e5f); },
         "straight 'rise' must be a number between -100000 and 100000, got 200000"},
        {[](TrackBuilder& b) { b.arc(0, 90, Turn::Left); },
         "arc 'radius' must be a positive number up to 100000, got 0"},
        {[](TrackBuilder& b) { b.arc(5, 0, Turn::Left); },
         "arc 'angle' must be a number of degrees above 0 and up to 360, got 0"},
        {[](TrackBuilder& b) { b.arc(5, 400, Turn::Left); },
         "arc 'angle' must be a number of degrees above 0 and up to 360, got 400"},
        {[](TrackBuilder& b) { b.arc(90000, 180, Turn::Left); }, "arc is longer than 100000 (radius 90000)"},
        {[](TrackBuilder& b) { b.sBend(10, 12); },
         "sbend 'offset' must be a number no larger than the length (10), got 12"},
    };
    for (const Case& c : cases) {
        TrackBuilder b;
        // Gives the builder two points and a position away from the origin, so the checks after
        // the refusal can detect a point added or a pose moved.
        b.straight(1);
        try {
            c.add(b);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const gg::PathError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused segment leaves the track as it was.
        EXPECT_EQ(b.points().size(), 2u);
        EXPECT_THAT(b.position(), Near(vec3(0, 0, 1), 1e-6f));
    }
    // Without a segment there is only the starting point, too little to make a track.
    EXPECT_THROW(TrackBuilder().build("Empty"), gg::PathError);
}

}  // namespace
