#include "game/autoplay/lane_finger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/runner/slide_controller.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"

using namespace gallop;

namespace {

// A runner steered by the bot's finger on a 1080-pixel screen at 60 frames a second, with a pull to
// the middle after each frame such as photo stops leave behind (4 units a second per stop).
class LaneFingerTest : public ::testing::Test {
protected:
    gg::World world;
    gg::SceneObject* runner = nullptr;
    gallop::SlideController* slide = nullptr;
    gallop::autoplay::LaneFinger finger{1080};

    void SetUp() override {
        world.device().screenWidth = 1080;
        gg::SceneObject& follow = world.createObject("Follow");
        runner = &world.createObject("Runner", &follow);
        runner->setActive(false);
        world.createObject("Model", runner);
        slide = &runner->addComponent<gallop::SlideController>();
        slide->widthLimit = 1.4f;
        runner->setActive(true);
    }
    gg::InputState& input() { return world.service<gg::InputState>(); }
    float x() const { return runner->localPosition().x; }

    // One frame: the finger's input, the steering, then the pull of `pull` units towards the middle.
    void frame(float target, float pull, float framesToHold) {
        input().beginFrame();
        finger.steer(input(), *slide, target, static_cast<float>(1.0 / 60), framesToHold);
        world.step(1.0 / 60);
        const float p = runner->localPosition().x;
        runner->setLocalPosition({p - std::clamp(p, -pull, pull), 0, 0});
    }
};

TEST_F(LaneFingerTest, SettlesOnTheTargetAndThenStopsDragging) {
    input().beginFrame();
    finger.press(input());
    world.step(1.0 / 60);
    for (int f = 0; f < 30; ++f) frame(1.2f, 0, 0);
    EXPECT_NEAR(x(), 1.2f, gallop::autoplay::LaneFinger::kTolerance);
    const float pointer = input().pointerPosition().x;
    for (int f = 0; f < 30; ++f) frame(1.2f, 0, 0);
    EXPECT_NEAR(x(), 1.2f, gallop::autoplay::LaneFinger::kTolerance);
    EXPECT_FLOAT_EQ(input().pointerPosition().x, pointer) << "a finger at rest on its lane";
}

// Holding the outer lane against two photo stops' pull (8 units a second: two thirds of the steering's
// cap) keeps the finger dragging on; it touches again at the other side as the screen runs out, never
// leaves the screen, and the runner never falls more than one frame's pull short of its lane. Told of
// the stretches to hold (rows of pickups, 18 frames long), it touches again just before each, so they
// pass without a touch.
TEST_F(LaneFingerTest, HoldsALaneAgainstAPullToTheMiddleWithinTheScreen) {
    const float pull = 8.0f / 60;
    input().beginFrame();
    finger.press(input());
    world.step(1.0 / 60);
    for (int f = 0; f < 60; ++f) frame(-1.2f, pull, gallop::autoplay::LaneFinger::kNoHold);
    float worst = 0, worstHeld = 0;
    for (int f = 0; f < 600; ++f) {
        const int phase = f % 40;  // 22 free frames, then 18 to hold
        const float toHold = phase < 22 ? static_cast<float>(22 - phase) : 0.0f;
        const int lifts = finger.lifts();
        frame(-1.2f, pull, toHold);
        const float px = input().pointerPosition().x;
        EXPECT_GE(px, gallop::autoplay::LaneFinger::kEdge) << "frame " << f;
        EXPECT_LE(px, 1080 - gallop::autoplay::LaneFinger::kEdge) << "frame " << f;
        worst = std::max(worst, std::abs(x() + 1.2f));
        if (phase >= 22) {
            EXPECT_EQ(finger.lifts(), lifts) << "a touch inside a held stretch, frame " << f;
            worstHeld = std::max(worstHeld, std::abs(x() + 1.2f));
        }
    }
    EXPECT_LE(worst, pull + 0.01f);
    EXPECT_LE(worstHeld, 0.01f);
    EXPECT_GT(finger.lifts(), 10);
}

}  // namespace
