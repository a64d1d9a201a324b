#include "platform/tween/scene_tweens.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace {

struct SceneTweensTest : ::testing::Test {
    gg::World world;
    gg::SceneObject& obj = world.createObject("Fruit");
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.step(1.0 / 60);
    }
};

TEST_F(SceneTweensTest, TweensRunInTheFrameOnTheirTimeBaseAndAxesCombine) {
    gg::play(gg::tweenPositionY(obj, 2.0f, 1.0f).ease(gg::Ease::Linear));
    gg::play(gg::tweenPositionZ(obj, 4.0f, 1.0f).ease(gg::Ease::Linear).unscaled());
    seconds(0.5f);
    EXPECT_NEAR(obj.position().y, 1.0f, 1e-3);
    EXPECT_NEAR(obj.position().z, 2.0f, 1e-3);
    world.time().timeScale = 0;  // the scaled tween stands, the unscaled one goes on
    seconds(0.5f);
    EXPECT_NEAR(obj.position().y, 1.0f, 1e-3);
    EXPECT_NEAR(obj.position().z, 4.0f, 1e-3);
}

TEST_F(SceneTweensTest, SpinThroughAFullTurnAndKillByTargetReachesSequences) {
    gg::play(gg::tweenRotateBy(obj, {0, 360, 0}, 1.0f).ease(gg::Ease::Linear));
    seconds(0.25f);
    EXPECT_NEAR(glm::dot(obj.forward(), gg::vec3(1, 0, 0)), 1.0f, 1e-3);  // a quarter turn
    gg::Sequence sway;
    sway.append(gg::tweenPositionZ(obj, 1.0f, 0.5f)).append(gg::tweenPositionZ(obj, 0.0f, 0.5f)).loops(-1);
    gg::play(std::move(sway));
    EXPECT_EQ(gg::killTweens(obj), 2);
    EXPECT_EQ(gg::tweens().runningCount(), 0u);
}

TEST_F(SceneTweensTest, DestroyedTargetsAreDroppedWithoutError) {
    gg::play(gg::tweenScale(obj, {2, 2, 2}, 1.0f));
    world.destroyNow(obj);
    seconds(0.2f);
    EXPECT_EQ(gg::tweens().runningCount(), 0u);
}

}  // namespace
