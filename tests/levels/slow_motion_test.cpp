// The slow motion of a transformation: the game clock dips and comes back to exactly full speed, the
// unicorn's model pops and gets its own scale back, a photo stop's freeze is never thawed by it, and
// leaving the level mid-dip leaves the next level at full speed.
#include <gtest/gtest.h>

#include <cmath>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/hud/run_feedback.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_manager.h"
#include "game/levels/run_record.h"
#include "game/runner/ur_playe_controller.h"
#include "tests/levels/game_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

constexpr int kRunnerLevel = 1;
constexpr int kDressLevel = 3;  // DressLevel1 in the shipped level order
const float kReal = static_cast<float>(1.0 / 60);
// Frames the dip may take: its real time, plus the frame it is asked in.
const int kDipFrames = static_cast<int>(std::ceil(RunFeedback::kSlowTime / kReal)) + 1;

class SlowMotionTest : public GameFixture {
protected:
    LevelBehaviour* level() { return LevelManager::Instance()->CurrentLevel(); }
    const TimeState& time() { return world().time(); }
    // The step is the real one again, bit for bit, and nothing is left to dip it.
    void expectFullSpeed() {
        EXPECT_FALSE(time().dips.active());
        EXPECT_EQ(time().timeScale, 1.0f);
        frame();
        EXPECT_EQ(time().dipFactor, 1.0f);
        EXPECT_EQ(time().deltaTime, kReal);
    }
    UR_PlayeController& runner() {
        auto* pc = level()->object().getComponentInChildren<UR_PlayeController>(true);
        if (!pc) throw std::runtime_error("test: no runner in the level");
        return *pc;
    }
    // The first transformation, as a score of 2 makes it.
    void transform() {
        runner().totalCount = 2;
        runner().ChangeState();
    }
};

TEST_F(SlowMotionTest, ATransformationDipsTheClockAndPopsTheModelThenBothAreExactlyBack) {
    boot("Main", {}, kRunnerLevel);
    frames(2);
    SceneObject* model = runner().self->findChild("Model");
    ASSERT_NE(model, nullptr);
    const vec3 base = model->localScale();
    transform();

    float last = 0, biggest = 0;
    int slowFrames = 0;
    for (int i = 0; i < kDipFrames && time().dips.active(); ++i) {
        frame();
        SCOPED_TRACE(i);
        if (i == 0) {
            EXPECT_FLOAT_EQ(time().dipFactor, RunFeedback::kSlowDepth) << "slow at once";
        }
        EXPECT_GE(time().dipFactor, last) << "it only ever speeds back up";
        EXPECT_EQ(time().timeScale, 1.0f) << "the dip is not written into the time scale";
        EXPECT_FLOAT_EQ(time().deltaTime, kReal * time().dipFactor);
        last = time().dipFactor;
        slowFrames += time().dipFactor < 1.0f;
        biggest = std::max(biggest, model->localScale().y / base.y);
    }
    EXPECT_GE(slowFrames, kDipFrames - 3) << "the dip lasts about its time";
    expectFullSpeed();
    EXPECT_GT(biggest, 1.2f) << "the model popped";
    frames(static_cast<int>(RunFeedback::kPopTime / kReal) + 2);
    EXPECT_EQ(model->localScale(), base) << "the model has its own scale back";
}

TEST_F(SlowMotionTest, APhotoStopDuringOrAfterADipStaysFrozenUntilItEnds) {
    // A dip already going when the stop begins, one asked during the stop, and one long over.
    for (int dipAt : {-3, 5, -60}) {
        SCOPED_TRACE(dipAt);
        boot("Main", {}, kDressLevel);
        frames(2);
        auto* c = level()->object().getComponentInChildren<UR_Lv2_PlayeController>(true);
        ASSERT_NE(c, nullptr);
        if (dipAt < 0) {
            RunSignals::Transformed();
            frames(-dipAt);
        }
        c->PauseWhenTakingPhoto();
        int frozen = 0;
        for (int i = 0; i < 200 && time().timeScale == 0; ++i) {
            if (i == dipAt) RunSignals::Transformed();
            frame();
            if (time().timeScale != 0) break;
            EXPECT_EQ(time().deltaTime, 0.0f) << "frame " << i << " of the stop";
            ++frozen;
        }
        EXPECT_GT(frozen, kDipFrames) << "the stop outlasts the dip";
        EXPECT_EQ(time().timeScale, 1.0f) << "the stop ended";
        frames(kDipFrames);
        expectFullSpeed();
    }
}

TEST_F(SlowMotionTest, LeavingTheLevelMidDipLeavesTheNextAtFullSpeed) {
    for (Key key : {Key::N, Key::R}) {
        SCOPED_TRACE(key == Key::N ? "N" : "R");
        boot("Main", {}, kRunnerLevel);
        frames(2);
        const LevelBehaviour* left = level();
        transform();
        frames(3);
        ASSERT_TRUE(time().dips.active());
        ASSERT_LT(time().dipFactor, 1.0f);
        in().keyDown(key);
        frame();
        in().keyUp(key);
        EXPECT_NE(level(), left) << "another level is shown";
        expectFullSpeed();
    }
    // A level destroyed with its scene mid-dip.
    boot("Main", {}, kRunnerLevel);
    frames(2);
    transform();
    frames(3);
    world().destroy(level()->object());
    frame();
    expectFullSpeed();
}

}  // namespace
}  // namespace gg::testing
