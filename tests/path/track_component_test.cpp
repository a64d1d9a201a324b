/*
 * Steps a small world frame by frame and checks where objects tied to a track end up. The fixture
 * builds a straight track 100 units long and a runner that refers to it. Tests change speed,
 * distance, visibility or time scale, run some frames of 1/60 s and read positions back.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/path/track.h"

namespace {

struct TrackComponentTest : ::testing::Test {
    gg::World world;
    gg::SceneObject& trackObj = world.createObject("Track");
    gg::Track& track = trackObj.addComponent<gg::Track>();
    gg::SceneObject& runner = world.createObject("Follow");
    gg::PathFollower& follower = runner.addComponent<gg::PathFollower>();
    TrackComponentTest() {
        track.points = {{0, 0, 0}, {0, 0, 100}};
        follower.track = gg::Ref<gg::Track>(&track);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60);
    }
};

TEST_F(TrackComponentTest, FollowerAdvancesBySpeedOnGameTimeHoldsWhileTrackHiddenAndStopsAtTheEnd) {
    frames(1);  // speed 0: the runner stands until told to go
    EXPECT_EQ(runner.position(), gg::vec3(0, 0, 0));
    follower.setSpeed(10);
    frames(60);
    EXPECT_NEAR(follower.distance, 10.0f, 1e-3);
    EXPECT_NEAR(runner.position().z, 10.0f, 1e-3);
    trackObj.setActive(false);
    frames(30);
    EXPECT_NEAR(runner.position().z, 10.0f, 1e-3);
    trackObj.setActive(true);
    world.time().timeScale = 0;
    frames(30);
    EXPECT_NEAR(runner.position().z, 10.0f, 1e-3);
    world.time().timeScale = 1;
    follower.setSpeed(100);
    // 120 frames at speed 100 ask for 200 units with 90 left, so the follower has to stop at 100
    // and not run past.
    frames(120);
    EXPECT_NEAR(runner.position().z, 100.0f, 1e-3);
    EXPECT_TRUE(follower.atEnd());
}

TEST_F(TrackComponentTest, FollowerFacesAlongTheTrackAndPlacementUsesLanes) {
    track.points = {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}};
    track.laneWidth = 1.5f;
    follower.distance = 5;
    frames(1);
    EXPECT_NEAR(glm::dot(runner.forward(), gg::vec3(0, 0, 1)), 1.0f, 1e-2);
    auto& fruit = world.createObject("Fruit");
    // Inactive while its fields are filled in, so that activation finds track, distance and lane
    // all set. No frame runs before the checks.
    fruit.setActive(false);
    auto& placed = fruit.addComponent<gg::TrackPlaced>();
    placed.track = gg::Ref<gg::Track>(&track);
    placed.distance = 5;
    placed.lane = -1;
    fruit.setActive(true);
    // Lane -1 is one lane width to the left of the direction of travel (+z): toward -x with y up.
    EXPECT_NEAR(fruit.position().x, -1.5f, 1e-2);
    EXPECT_NEAR(fruit.position().z, 5.0f, 1e-2);
}

}  // namespace
