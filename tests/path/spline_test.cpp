#include "platform/path/spline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/path/path_error.h"
#include "platform/path/track_builder.h"

namespace {

using gg::Spline;
using gg::vec3;

constexpr float kPi = std::numbers::pi_v<float>;

MATCHER_P2(Near, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}

TEST(Spline, TwoPointsMakeAStraightLineAtEvenSpeed) {
    const Spline s({{1, 2, 3}, {1, 2, 13}}, "Straight");
    EXPECT_NEAR(s.length(), 10.0f, 1e-4f);
    for (float d : {0.0f, 2.5f, 5.0f, 9.0f, 10.0f}) {
        EXPECT_THAT(s.positionAt(d), Near(vec3(1, 2, 3 + d), 1e-4f)) << d;
        EXPECT_THAT(s.tangentAt(d), Near(vec3(0, 0, 1), 1e-5f)) << d;
    }
}

TEST(Spline, CollinearPointsStayOnTheLineWhateverTheirSpacing) {
    const Spline s({{0, 0, 0}, {0, 0, 1}, {0, 0, 7}, {0, 0, 8}, {0, 0, 30}});
    EXPECT_NEAR(s.length(), 30.0f, 1e-4f);
    for (float d = 0; d <= 30; d += 0.75f) EXPECT_THAT(s.positionAt(d), Near(vec3(0, 0, d), 1e-4f)) << d;
}

TEST(Spline, PassesThroughEveryControlPoint) {
    const std::vector<vec3> pts = {{0, 0, 0}, {3, 1, 5}, {-2, 0, 9}, {0, 2, 15}, {6, 0, 18}};
    const Spline s(pts);
    for (const vec3& p : pts) EXPECT_THAT(s.positionAt(s.nearestDistance(p)), Near(p, 1e-4f));
    EXPECT_THAT(s.positionAt(0), Near(pts.front(), 1e-5f));
    EXPECT_THAT(s.positionAt(s.length()), Near(pts.back(), 1e-4f));
}

TEST(Spline, DistancesOutsideTheTrackClampToItsEnds) {
    const Spline s({{0, 0, 0}, {4, 0, 4}, {0, 0, 8}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float distance;
        vec3 expected;
    } cases[] = {{-5, {0, 0, 0}}, {nan, {0, 0, 0}}, {s.length() + 3, {0, 0, 8}}, {1e30f, {0, 0, 8}}};
    for (const Case& c : cases) {
        EXPECT_THAT(s.positionAt(c.distance), Near(c.expected, 1e-4f)) << c.distance;
        EXPECT_NEAR(glm::length(s.tangentAt(c.distance)), 1.0f, 1e-5f);
    }
    EXPECT_THAT(s.tangentAt(-1), Near(s.tangentAt(0), 1e-6f));
    EXPECT_THAT(s.tangentAt(s.length() + 1), Near(s.tangentAt(s.length()), 1e-6f));
}

TEST(Spline, TooFewOrBadPointsAreRefusedNamingTheTrack) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<vec3> points;
        const char* message;
    } cases[] = {
        {{}, "track 'Level3': needs at least 2 distinct control points, got 0"},
        {{{1, 0, 0}}, "track 'Level3': needs at least 2 distinct control points, got 1"},
        {{{1, 0, 0}, {1, 0, 0.00001f}}, "track 'Level3': needs at least 2 distinct control points, got 1"},
        {{{0, 0, 0}, {0, nan, 1}}, "track 'Level3': control point 1 is not a finite number"},
    };
    for (const Case& c : cases) {
        try {
            Spline s(c.points, "Level3");
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const gg::PathError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Spline, RepeatedPointsAreMergedNotDividedByZero) {
    const Spline s({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {5, 0, 10}});
    EXPECT_EQ(s.controlPoints().size(), 3u);
    for (float d = 0; d <= s.length(); d += 0.5f) {
        const vec3 p = s.positionAt(d);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << d;
    }
}

// Equal steps of distance must give equal chords even where the curve's own parameter runs unevenly:
// unequal control point spacing and tight turns are where a parameter-based walk would speed up.
TEST(Spline, EqualDistanceStepsGiveEqualChords) {
    const Spline s({{0, 0, 0}, {0, 0, 1}, {8, 0, 3}, {8.5f, 1, 12}, {0, 0, 13}, {-1, 0, 30}});
    const float step = 0.05f;
    float lo = 1e9f, hi = 0;
    for (float d = 0; d + step <= s.length(); d += step) {
        const float chord = glm::distance(s.positionAt(d), s.positionAt(d + step));
        lo = std::min(lo, chord);
        hi = std::max(hi, chord);
    }
    // A chord falls short of its arc by about k^2 h^3 / 24; at these curvatures that is far below 0.1 mm.
    EXPECT_GT(lo, step - 1e-4f);
    EXPECT_LT(hi, step + 1e-5f);
}

TEST(Spline, PositionsOnATwoKilometreCircleAreWithinAMillimetre) {
    const float r = 2000 / (2 * kPi);
    gg::TrackBuilder b;
    for (int i = 0; i < 4; ++i) b.arc(r, 90, gg::Turn::Right);
    const Spline s = b.build("Ring");
    EXPECT_NEAR(s.length(), 2000.0f, 0.005f);
    for (float d = 0; d <= 2000; d += 37.3f) {
        const float a = d / r;  // a right turn from +z has its centre at +x
        EXPECT_THAT(s.positionAt(d), Near(vec3(r - r * std::cos(a), 0, r * std::sin(a)), 0.002f)) << d;
    }
}

struct FrameCase {
    const char* what;
    std::vector<vec3> points;
    float distance;
    vec3 forward, right;
};

class SplineFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SplineFrame, ForwardAlongTheCurveRightLevelAndUpNearWorldUp) {
    const FrameCase& c = GetParam();
    const Spline s(c.points);
    const float d = c.distance < 0 ? s.length() * 0.5f : c.distance;
    const gg::TrackFrame f = s.frameAt(d);
    EXPECT_THAT(f.position, Near(s.positionAt(d), 1e-5f));
    EXPECT_THAT(f.forward(), Near(s.tangentAt(d), 1e-4f));
    EXPECT_THAT(f.forward(), Near(glm::normalize(c.forward), 1e-3f));
    EXPECT_THAT(f.right(), Near(glm::normalize(c.right), 1e-3f));
    EXPECT_NEAR(glm::length(f.rotation), 1.0f, 1e-5f);
    // Right-handed and without roll: up is forward x right, and up never leans below the horizon.
    EXPECT_THAT(f.up(), Near(glm::cross(f.forward(), f.right()), 1e-4f));
    EXPECT_NEAR(f.right().y, 0.0f, 1e-4f);
    EXPECT_GE(f.up().y, -1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineFrame,
    ::testing::Values(FrameCase{"AlongPlusZ", {{0, 0, 0}, {0, 0, 10}}, 5, {0, 0, 1}, {1, 0, 0}},
                      FrameCase{"AlongPlusX", {{0, 0, 0}, {10, 0, 0}}, 5, {1, 0, 0}, {0, 0, -1}},
                      FrameCase{"AlongMinusZ", {{0, 0, 0}, {0, 0, -10}}, 5, {0, 0, -1}, {-1, 0, 0}},
                      FrameCase{"AlongMinusX", {{0, 0, 0}, {-10, 0, 0}}, 5, {-1, 0, 0}, {0, 0, 1}},
                      // Uphill: forward leans up, right stays level, up leans back.
                      FrameCase{"Uphill", {{0, 0, 0}, {0, 10, 10}}, 5, {0, 1, 1}, {1, 0, 0}},
                      // Straight up: no level right exists; the frame still comes out whole.
                      FrameCase{"StraightUp", {{0, 0, 0}, {0, 10, 0}}, 5, {0, 1, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Spline, FrameOnATightBendFacesAlongItWithRightTowardsTheInside) {
    // 1 m radius right turn from +z to +x: at its middle, forward is diagonal and right points at the centre.
    gg::TrackBuilder b;
    b.straight(5).arc(1, 90, gg::Turn::Right).straight(5);
    const Spline s = b.build("Hairpin");
    const float mid = 5 + kPi / 4;
    const gg::TrackFrame f = s.frameAt(mid);
    const vec3 centre(1, 0, 5);
    EXPECT_THAT(f.forward(), Near(glm::normalize(vec3(1, 0, 1)), 0.01f));
    EXPECT_THAT(f.right(), Near(glm::normalize(centre - f.position), 0.01f));
    EXPECT_THAT(f.up(), Near(vec3(0, 1, 0), 1e-4f));
    EXPECT_NEAR(glm::distance(f.position, centre), 1.0f, 0.005f);
    // Past the bend the track runs along +x: right is -z (the handedness of a +90 degree turn about +y).
    EXPECT_THAT(s.frameAt(s.length() - 1).right(), Near(vec3(0, 0, -1), 1e-3f));
}

TEST(Spline, NearestDistanceFindsThePointBesideTheTrack) {
    gg::TrackBuilder b;
    b.straight(10).arc(6, 180, gg::Turn::Left).straight(10);
    const Spline s = b.build("U");
    for (float d = 0; d <= s.length(); d += 1.3f) {
        const gg::TrackFrame f = s.frameAt(d);
        // Beside and above the track, within the bend's radius, the nearest point is the one abreast.
        const vec3 beside = f.position + f.right() * 1.5f + f.up() * 0.5f;
        EXPECT_NEAR(s.nearestDistance(beside), d, 0.002f) << d;
    }
    EXPECT_FLOAT_EQ(s.nearestDistance({0, 0, -20}), 0.0f);
    EXPECT_NEAR(s.nearestDistance(s.positionAt(s.length()) + vec3(0, 0, -9)), s.length(), 1e-3f);
}

TEST(Spline, NearestDistanceWithinAWindowKeepsToThatPass) {
    // The track loops round and its last straight crosses the first at z = 15: the window picks the pass.
    gg::TrackBuilder b;
    b.straight(20).arc(5, 270, gg::Turn::Right).straight(20);
    const Spline s = b.build("Loop");
    const vec3 crossing = s.positionAt(15);
    const float second = s.nearestDistance(crossing, 30, s.length());
    EXPECT_THAT(s.positionAt(second), Near(crossing, 0.01f));
    EXPECT_GT(second, 30.0f);
    EXPECT_NEAR(s.nearestDistance(crossing, 0, 30), 15.0f, 1e-3f);
    // The answer never leaves the window, even when the nearest point lies outside it.
    EXPECT_NEAR(s.nearestDistance(s.positionAt(2), 8, 12), 8.0f, 1e-3f);
    EXPECT_NEAR(s.nearestDistance(s.positionAt(2), 12, 8), 8.0f, 1e-3f);
}

}  // namespace
