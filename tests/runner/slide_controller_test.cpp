#include "game/runner/slide_controller.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input_state.h"

using namespace gallop;

namespace {

using gg::vec3;

// A runner under a track-following parent, steered by pointer input fed frame by frame at 60 fps on a
// 1080-pixel-wide screen. With widthLimit 1.4 and speed 0.4 a pixel is 1.4 / 432 units.
class SlideTest : public ::testing::Test {
protected:
    gg::World world;
    gg::SceneObject* follow;
    gg::SceneObject* runner;
    gg::SceneObject* model;
    gallop::SlideController* slide;
    float pointerX = 540;

    void make(float widthLimit) {
        world.device().screenWidth = 1080;
        follow = &world.createObject("Follow");
        follow->setRotation(gg::fromEuler({0, 30, 0}));  // the track turns: steering is across it
        runner = &world.createObject("Runner", follow);
        runner->setActive(false);
        model = &world.createObject("Model", runner);
        slide = &runner->addComponent<gallop::SlideController>();
        slide->widthLimit = widthLimit;
        runner->setActive(true);
    }
    gg::InputState& input() { return world.service<gg::InputState>(); }
    void step() { world.step(1.0 / 60); }
    void press() {
        input().beginFrame();
        input().movePointer({pointerX, 800});
        input().pressButton(0);
        step();
    }
    // One held frame with the pointer moved by dx pixels.
    void drag(float dx) {
        pointerX += dx;
        input().beginFrame();
        input().movePointer({pointerX, 800});
        step();
    }
    void release() {
        input().beginFrame();
        input().releaseButton(0);
        step();
    }
    float x() const { return runner->localPosition().x; }
};

TEST_F(SlideTest, ADragIsSmoothedScaledToTheScreenAndStepsAlongTheRunnersOwnRight) {
    make(1.4f);
    EXPECT_FLOAT_EQ(slide->_proportion, 1.4f / (0.4f * 1080));
    press();
    EXPECT_FLOAT_EQ(x(), 0.0f);  // the press frame only records where the finger is
    drag(40);                    // smoothed: 40 x 0.25 = 10 pixels a frame
    EXPECT_FLOAT_EQ(slide->_slideDir, 10.0f);
    EXPECT_NEAR(x(), 10.0f * slide->_proportion, 1e-6f);
    EXPECT_NEAR(glm::length(runner->position() - follow->position()), x(), 1e-5f);
    drag(40);  // 10 + (40 - 10) x 0.25
    EXPECT_FLOAT_EQ(slide->_slideDir, 17.5f);
    EXPECT_NEAR(x(), 27.5f * slide->_proportion, 1e-5f);
}

TEST_F(SlideTest, AFingerHeldStillDecaysThroughTheDeadZoneAndTheRunnerStops) {
    make(1.4f);
    press();
    drag(8);  // 2 pixels a frame
    int moving = 0;
    float last = x();
    for (int i = 0; i < 10; ++i) {
        drag(0);
        if (x() != last) ++moving;
        last = x();
    }
    // 2 -> 1.5 -> 1.125 -> 0.84 -> 0.63 -> 0.47: four more steps, then the dead zone holds it.
    EXPECT_EQ(moving, 4);
    EXPECT_LT(std::abs(slide->_slideDir), 0.5f);
}

TEST_F(SlideTest, AFastSwipeIsCappedAtTwoTenthsAFrame) {
    make(1.4f);
    press();
    drag(400);  // 100 pixels a frame smoothed: 0.32 units uncapped
    EXPECT_NEAR(x(), 0.2f, 1e-6f);
    drag(400);
    EXPECT_NEAR(x(), 0.4f, 1e-6f);
}

TEST_F(SlideTest, TheBoundIsTestedBeforeTheStepSoTheRunnerEndsUpToOneStepBeyondIt) {
    make(1.4f);
    runner->setLocalPosition({1.4f - 0.05f, 0, 0});
    press();
    drag(400);
    EXPECT_NEAR(x(), 1.4f + 0.15f, 1e-5f);
    drag(400);
    EXPECT_NEAR(x(), 1.55f, 1e-5f);          // no further outward step
    for (int i = 0; i < 6; ++i) drag(-400);  // inward still works once the smoothing turns round
    EXPECT_LT(x(), 1.3f);
}

TEST_F(SlideTest, NoWidthLimitMeansNoSteering) {
    make(0.0f);
    press();
    for (int i = 0; i < 5; ++i) drag(200);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(SlideTest, ATapWithinOneFrameOnlyRecordsWhereItWasAndTheSmoothingCarriesOver) {
    make(1.4f);
    press();
    drag(40);
    drag(40);  // 17.5 pixels a frame, left as it is when the finger lifts
    release();
    const float before = x();
    pointerX = 900;
    input().beginFrame();
    input().movePointer({pointerX, 800});
    input().pressButton(0);
    input().releaseButton(0);
    step();
    EXPECT_FLOAT_EQ(slide->_downPos, 900.0f);
    EXPECT_FLOAT_EQ(x(), before);
    press();
    drag(0);  // the next press starts from the old direction: it carries on briefly
    EXPECT_GT(x(), before);
}

TEST_F(SlideTest, TheModelIsEasedBackToStraightAhead) {
    make(1.4f);
    model->setLocalRotation(gg::fromEuler({0, 40, 0}));
    step();
    // nlerp by a sixth: about a sixth of the way for a small angle
    EXPECT_NEAR(glm::degrees(glm::angle(model->localRotation())), 40.0f * 5 / 6, 0.5f);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_LT(glm::degrees(glm::angle(model->localRotation())), 0.1f);
}

}  // namespace
