// The photo stop: an approach of one second of game time, then a freeze of the game clock that counts
// frames (the flash until the 19th step, the frame until the 99th) at any frame rate.
#include <gtest/gtest.h>

#include "tests/dressup/dressup_fixture.h"

namespace gg::testing {
namespace {

class PhotoStopTest : public DressupTest {
protected:
    // Steps until the flash comes on; returns how many frames that took.
    int untilFlash() {
        for (int i = 1; i <= 1000; ++i) {
            frames(1);
            if (shown("FlashLight")) return i;
        }
        ADD_FAILURE() << "the flash never came";
        return -1;
    }
    SlideController& steering() { return *obj("Player").getComponent<SlideController>(); }

    // One whole stop from the touch; checks the freeze frame by frame.
    void photoStop(int pulls = 1) {
        touch("TakePhoto");
        EXPECT_FALSE(steering().enabled());
        EXPECT_FALSE(shown("followCam"));
        EXPECT_TRUE(shown("virtalRenderCam"));
        EXPECT_EQ(speed(), 0);
        EXPECT_TRUE(animOf("Unicorn").getBool("isHappy"));
        EXPECT_TRUE(shown("light1"));
        EXPECT_FALSE(shown("light2"));
        const double touched = world().time().time;

        untilFlash();
        EXPECT_GE(world().time().time - touched, 1.0 - 1e-6) << "a second of game time before the freeze";
        EXPECT_TRUE(shown("PhotoFrame"));
        EXPECT_FALSE(shown("prop"));
        EXPECT_EQ(world().time().timeScale, 0);
        const vec3 frozenAt = runner();

        // The start frame ran step 1; step n runs n - 1 frames later.
        frames(17);
        EXPECT_TRUE(shown("FlashLight")) << "step 18";
        frames(1);
        EXPECT_FALSE(shown("FlashLight")) << "step 19 hides the flash";
        EXPECT_TRUE(shown("PhotoFrame"));
        frames(79);
        EXPECT_EQ(world().time().timeScale, 0) << "step 98";
        EXPECT_TRUE(nearlyEqual(runner(), frozenAt)) << "nothing moves on the frozen clock";
        EXPECT_FALSE(shown("followCam"));
        frames(1);
        EXPECT_EQ(world().time().timeScale, 1) << "step 99 ends the stop";

        EXPECT_TRUE(shown("followCam"));
        EXPECT_FALSE(shown("virtalRenderCam"));
        EXPECT_FALSE(shown("light1"));
        EXPECT_TRUE(shown("light2"));
        EXPECT_EQ(speed(), c->playerOriginalMoveSpeed);
        EXPECT_TRUE(steering().enabled());
        EXPECT_FALSE(shown("PhotoFrame"));
        EXPECT_FALSE(shown("prop")) << "the prop stays hidden";
        EXPECT_EQ(c->runningRoutines("IEStopPhoto"), 0);
        EXPECT_EQ(c->runningRoutines("IEMoveToMid"), pulls) << "the pull to the middle goes on";
    }
};

TEST_F(PhotoStopTest, NinetyNineStepsAtAnyFrameRateThenEverythingIsBack) {
    for (double rate : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(std::to_string(rate) + " frames per second");
        TearDown();
        SetUp();
        step = 1.0 / rate;
        run();
        frames(5);
        photoStop();
    }
}

TEST_F(PhotoStopTest, ALaterStopLastsAsLongAsTheFirst) {
    run();
    photoStop();
    frames(30);
    photoStop(2);  // each stop adds a pull of its own
}

TEST_F(PhotoStopTest, AfterTheStopTheRunnerIsStillPulledToTheMiddleWhileSteeringWorks) {
    run();
    photoStop();
    obj("endPos").setLocalPosition(vec3(-1, 0, 0));
    obj("Player").setLocalPosition(vec3(1, 0, 0));
    const float dx = obj("Player").localPosition().x;
    frames(1);
    EXPECT_NEAR(dx - obj("Player").localPosition().x, 4.0f * step, 1e-4) << "4 units a second towards endPos";
}

TEST_F(PhotoStopTest, APhotoThenTheFinishLinePullTwiceAsFastUntilTheFirstStair) {
    touch("TakePhoto");  // speed 0: the runner stands
    obj("endPos").setLocalPosition(vec3(-3, 0, 0));
    obj("Player").setLocalPosition(vec3(3, 0, 0));
    auto pullOver = [&](int n) {
        const float x = obj("Player").localPosition().x;
        frames(n);
        return x - obj("Player").localPosition().x;
    };
    EXPECT_NEAR(pullOver(10), 10 * 4.0f * step, 1e-4);
    touch("FinishLine");
    EXPECT_EQ(c->runningRoutines("IEMoveToMid"), 2);
    EXPECT_TRUE(shown("Firework"));
    EXPECT_NEAR(pullOver(10), 10 * 8.0f * step, 1e-4);
    touch("Step");
    EXPECT_EQ(c->runningRoutines("IEMoveToMid"), 0);
    EXPECT_NEAR(pullOver(10), 0.0f, 1e-5) << "the climb goes straight up";
}

}  // namespace
}  // namespace gg::testing
