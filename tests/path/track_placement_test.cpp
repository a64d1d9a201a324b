/*
 * Turns a distance along a track plus a sideways lane and a height into a position and rotation,
 * and samples pairs of track edges at a spacing. The straight fixture track gives answers that can
 * be read off the axes. A half circle then checks that sideways follows the local direction of
 * travel, and the last test covers refused arguments.
 */
#include "platform/path/track_placement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/path/path_error.h"
#include "platform/path/track_builder.h"

namespace {

using gg::vec3;

MATCHER_P2(Near, expected, tolerance, "") {
    return glm::distance(arg, expected) <= tolerance;
}

// A track along +x: its right-hand side is -z.
struct TrackPlacementTest : ::testing::Test {
    gg::Spline track{{{0, 0, 0}, {100, 0, 0}}, "Level1"};
    gg::TrackPlacement place{track, 1.5f};
};

TEST_F(TrackPlacementTest, LanesShiftAlongTheTracksRightAndHeightAlongItsUp) {
    // With lanes 1.5 wide, lane -1 moves 1.5 to the left, which is +z here. Distances outside the
    // track are held at its ends: -5 in lane 2 gives (0, 0, -3), and 500 in lane -2 at height 1
    // gives (100, 1, 3).
    struct Case {
        float distance, lane, height;
        vec3 expected;
    } cases[] = {{42, 0, 0, {42, 0, 0}},         {42, -1, 0, {42, 0, 1.5f}}, {42, 1, 0.5f, {42, 0.5f, -1.5f}},
                 {10, 0.5f, 0, {10, 0, -0.75f}}, {-5, 2, 0, {0, 0, -3}},     {500, -2, 1, {100, 1, 3}}};
    for (const Case& c : cases) {
        const gg::Placement p = place.atLane(c.distance, c.lane, c.height);
        EXPECT_THAT(p.position, Near(c.expected, 1e-4f)) << c.distance << " lane " << c.lane;
        EXPECT_THAT(p.rotation * vec3(0, 0, 1), Near(vec3(1, 0, 0), 1e-5f));
    }
    // at() takes the sideways offset in track units, atLane() in lanes: -1.5 units equal lane -1.
    EXPECT_THAT(place.at(42, -1.5f).position, Near(place.atLane(42, -1).position, 1e-6f));
}

TEST(TrackPlacement, OnABendTheSidewaysOffsetFollowsTheFrame) {
    gg::TrackBuilder b;
    b.arc(10, 180, gg::Turn::Left);
    const gg::Spline s = b.build("Bend");
    const gg::TrackPlacement place(s, 2);
    // Halfway round a left turn from +z the track runs along -x; its right is +z, the outside of the turn.
    const gg::Placement p = place.atLane(s.length() / 2, 1);
    // The arc's centre is (-10, 0, 0), so halfway round the track is at (-10, 0, 10); one lane of
    // width 2 outward makes z 12.
    EXPECT_THAT(p.position, Near(vec3(-10, 0, 12), 5e-3f));
    EXPECT_THAT(p.rotation * vec3(0, 0, 1), Near(vec3(-1, 0, 0), 1e-3f));
    // Lane -1 on a left turn is nearer the centre.
    EXPECT_NEAR(glm::distance(place.atLane(s.length() / 3, -1).position, vec3(-10, 0, 0)), 8.0f, 5e-3f);
}

TEST_F(TrackPlacementTest, EdgesRunEverySpacingAndEndExactlyAtTheEnd) {
    struct Case {
        float spacing;
        std::vector<float> distances;
    } cases[] = {{30, {0, 30, 60, 90, 100}},
                 {25, {0, 25, 50, 75, 100}},
                 {33, {0, 33, 66, 100}},  // 99 would be 1 short of the end: folded into it
                 {200, {0, 100}}};
    for (const Case& c : cases) {
        // The second argument is half the width: 2 puts the edges at z = 2 and z = -2.
        const auto edges = place.edges(c.spacing, 2);
        ASSERT_EQ(edges.size(), c.distances.size()) << c.spacing;
        for (size_t i = 0; i < edges.size(); ++i) {
            EXPECT_NEAR(edges[i].distance, c.distances[i], 1e-4f);
            EXPECT_THAT(edges[i].centre, Near(vec3(c.distances[i], 0, 0), 1e-4f));
            EXPECT_THAT(edges[i].left, Near(vec3(c.distances[i], 0, 2), 1e-4f));
            EXPECT_THAT(edges[i].right, Near(vec3(c.distances[i], 0, -2), 1e-4f));
            EXPECT_THAT(edges[i].up, Near(vec3(0, 1, 0), 1e-5f));
        }
    }
}

TEST_F(TrackPlacementTest, BadSpacingWidthOrLaneWidthIsRefusedNamingTheTrack) {
    // 1e-5 is positive but would ask for about ten million edges on this track of 100 units.
    for (float spacing : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e-5f})
        EXPECT_THROW(place.edges(spacing, 1), gg::PathError) << spacing;
    EXPECT_THROW(place.edges(1, -1), gg::PathError);
    try {
        gg::TrackPlacement bad(track, 0);
        FAIL() << "accepted lane width 0";
    } catch (const gg::PathError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("track 'Level1': lane width"));
    }
}

}  // namespace
