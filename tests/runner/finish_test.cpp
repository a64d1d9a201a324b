#include <gtest/gtest.h>

#include "game/runner/slide_controller.h"
#include "platform/render/camera.h"
#include "tests/runner/runner_fixture.h"

using namespace gallop;

namespace {

using gg::vec3;
using gg::testing::RunnerFixture;

class FinishTest : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        tap();
        finish_ = level().findPath("Finish/FinishLine")->getComponent<gg::TrackPlaced>()->distance;
    }
    // Puts the runner a little before the finish line, off the centre, with the score it has.
    void nearTheFinish(float sideways = 1.0f) {
        follower().distance = finish_ - 4.0f;
        follower().snap();
        runner().setLocalPosition({sideways, 0, 0});
    }
    bool lost() { return !runner().getComponent<gg::BoxCollider>()->enabled(); }
    bool panelShown() { return find("InLevelUI/WinPanel").activeSelf(); }
    bool fireworkOn() { return find("Global_Effect/Firework").activeSelf(); }
    void muddyFourthBody() {
        raiseTo(13);
        touch("Slit");   // 12 on the fourth body, with mud
        touch("Fruit");  // 13: a move within the range keeps it
        ASSERT_TRUE(pc().u4Mud->isShown());
    }
    float finish_ = 0;
};

struct Gate {
    int score;
    bool muddy;
    const char* lostAt;  // the gate that stops the run, or null for a win
};

class Gates : public FinishTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(Gates, TheScoreOnTheStairsDecidesTheEnd) {
    const Gate& g = GetParam();
    if (g.muddy) muddyFourthBody();
    raiseTo(g.score);
    nearTheFinish();
    log_.clear();
    int lossFrame = -1, panelFrame = -1, winFrame = -1;
    std::string lostAt;
    for (int f = 1; f <= 1200 && panelFrame < 0; ++f) {
        const float before = follower().distance;
        frame();
        if (lossFrame < 0 && lost()) {
            lossFrame = f;
            // The gate is the last step trigger the runner reached.
            for (const char* tag : {"Step2", "Step4", "Step6"}) {
                for (gg::SceneObject* o : level().findPath("Finish")->children())
                    if (o->tag() == tag) {
                        const float d = o->getComponent<gg::TrackPlaced>()->distance;
                        if (d <= follower().distance + 1.0f && d > before - 3.0f) lostAt = tag;
                    }
            }
        }
        if (winFrame < 0 && pc().winCam->activeSelf()) winFrame = f;
        if (panelShown()) panelFrame = f;
    }
    ASSERT_GT(panelFrame, 0);
    EXPECT_TRUE(log_.contains("到达终点"));
    EXPECT_FALSE(fireworkOn());
    if (g.lostAt) {
        ASSERT_GT(lossFrame, 0);
        EXPECT_EQ(lostAt, g.lostAt);
        EXPECT_EQ(panelFrame - lossFrame, 360);  // six seconds
        EXPECT_TRUE(pc().endCam->activeSelf());
        EXPECT_FALSE(pc().wavySpline->activeSelf());
        EXPECT_EQ(winFrame, -1);
    } else {
        EXPECT_EQ(lossFrame, -1);
        ASSERT_GT(winFrame, 0);
        EXPECT_EQ(panelFrame - winFrame, 180);  // three seconds
        EXPECT_TRUE(pc().anim->getBool("isWin"));
        EXPECT_TRUE(pc().princessAnim->getBool("isWin"));
        EXPECT_FALSE(pc().princessTears->activeSelf());
        EXPECT_EQ(gg::Camera::showing(world()), pc().winCam->getComponent<gg::Camera>());
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, Gates,
                         ::testing::Values(Gate{7, false, "Step2"}, Gate{8, false, "Step4"},
                                           Gate{9, false, "Step4"}, Gate{10, false, "Step6"},
                                           Gate{11, false, "Step6"}, Gate{12, false, nullptr},
                                           Gate{13, true, "Step6"}, Gate{20, false, nullptr}),
                         [](const auto& info) {
                             return std::to_string(info.param.score) + (info.param.muddy ? "Muddy" : "");
                         });

TEST_F(FinishTest, TheFinishEndsSteeringPullsToTheMiddleAndEachStepLiftsTheRunner) {
    raiseTo(12);
    nearTheFinish(1.2f);
    ASSERT_GT(framesUntil([&] { return follower().distance >= finish_ + 0.2f; }, 120), 0);
    EXPECT_FALSE(runner().getComponent<gallop::SlideController>()->enabled());
    EXPECT_TRUE(fireworkOn());
    // Pulled at 4 units a second towards the centre line.
    const float x0 = runner().localPosition().x;
    frames(6);
    EXPECT_NEAR(runner().localPosition().x, std::max(0.0f, x0 - 4.0f * 6 / 60), 1e-3f);
    // The first step is 4 units on: the climb stops the pull and raises the runner by 0.2 each step.
    const float step0 = finish_ + 4.0f;
    ASSERT_GT(framesUntil([&] { return follower().distance >= step0 + 1.0f; }, 120), 0);
    EXPECT_NEAR(runner().localPosition().y, 0.2f, 1e-3f);
    ASSERT_GT(framesUntil([&] { return follower().distance >= step0 + 6 * 2.0f + 1.5f; }, 240), 0);
    EXPECT_NEAR(runner().localPosition().y, 1.2f + 0.4f, 1e-3f);  // six steps of 0.2, then the top's 0.4
}

TEST_F(FinishTest, ALossTurnsTheRunnerAfterHalfASecondAndLaysItDownAfterTwo) {
    raiseTo(7);
    nearTheFinish();
    ASSERT_GT(framesUntil([&] { return lost(); }, 300), 0);
    const float stoppedAt = follower().distance;
    const gg::quat start = runner().rotation();
    frames(29);
    EXPECT_LT(glm::angle(start * glm::inverse(runner().rotation())), 1e-3f);
    frame();
    frame();
    EXPECT_GT(glm::angle(start * glm::inverse(runner().rotation())), 1e-3f);
    EXPECT_FALSE(pc().anim->getBool("isDead"));
    frames(89);
    EXPECT_TRUE(pc().anim->getBool("isDead"));
    EXPECT_TRUE(pc().u1Tears->isShown());
    EXPECT_FLOAT_EQ(follower().distance, stoppedAt);  // the track is off: the run has stopped
    // Turned to face back along the track.
    frames(200);
    EXPECT_LT(glm::angle(runner().rotation() * glm::inverse(pc().turnAround->rotation())), 0.05f);
}

}  // namespace
