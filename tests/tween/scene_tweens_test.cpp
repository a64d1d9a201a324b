/*
 * Checks tweens that move, turn and scale scene objects while World::step drives them. The tests
 * play a tween, step the world at 60 frames a second, then read the object or the running count
 * from gg::tweens(). The last test plays nothing and compares two ways of computing a world
 * position.
 */
#include "platform/tween/scene_tweens.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace {

struct SceneTweensTest : ::testing::Test {
    gg::World world;
    // Created from world, so world must stay declared before it.
    gg::SceneObject& obj = world.createObject("Fruit");
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so 0.2 seconds gives 12 frames even if the float
        // product falls slightly short.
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
    // A full turn ends where it began, so the spin is checked on its way: 360 × 0.25 is 90
    // degrees.
    EXPECT_NEAR(glm::dot(obj.forward(), gg::vec3(1, 0, 0)), 1.0f, 1e-3);  // a quarter turn
    gg::Sequence sway;
    sway.append(gg::tweenPositionZ(obj, 1.0f, 0.5f)).append(gg::tweenPositionZ(obj, 0.0f, 0.5f)).loops(-1);
    gg::play(std::move(sway));
    // The unfinished spin counts as one and the sequence as one, though it holds two tweens of the
    // object.
    EXPECT_EQ(gg::killTweens(obj), 2);
    EXPECT_EQ(gg::tweens().runningCount(), 0u);
}

TEST_F(SceneTweensTest, DestroyedTargetsAreDroppedWithoutError) {
    gg::play(gg::tweenScale(obj, {2, 2, 2}, 1.0f));
    world.destroyNow(obj);
    // 0.2 seconds is short of the tween's full second, so a count of zero means it was dropped,
    // not finished.
    seconds(0.2f);
    EXPECT_EQ(gg::tweens().runningCount(), 0u);
}

// An axis tween reads the other two axes through worldPositionOf: the numbers must be position()'s to
// the last bit, or the values a tween writes would drift from what they were.
TEST_F(SceneTweensTest, WorldPositionOfGivesPositionsBitsUnderTurnedScaledParents) {
    gg::SceneObject& root = world.createObject("Root");
    gg::SceneObject& mid = world.createObject("Mid", &root);
    gg::SceneObject& leaf = world.createObject("Leaf", &mid);
    EXPECT_EQ(gg::worldPositionOf(root), root.position());
    for (int i = 0; i < 50; ++i) {
        const float f = static_cast<float>(i);
        // Adding 1 keeps the divisor from zero in the first round.
        root.setLocalPosition({0.1f * f - 3.3f, 7.77f, -1.0f / (f + 1)});
        root.setLocalEulerAngles({13.1f * f, 7.3f + f, -29.9f * f});
        root.setLocalScale({1.0f + 0.37f * f, 0.3f, 2.1f});
        mid.setLocalPosition({1.3f, -0.7f * f, 100.1f});
        mid.setLocalEulerAngles({0, 33.3f * f, 3});
        mid.setLocalScale({0.9f, 1.1f + f, 0.77f});
        leaf.setLocalPosition({f * 0.013f, 5.5f, -f});
        leaf.setLocalEulerAngles({f, 0, 2 * f});  // its own turn plays no part
        const gg::vec3 fast = gg::worldPositionOf(leaf), full = leaf.position();
        // Exact equality is intended here, since a tolerance would hide a difference in the last
        // bit.
        EXPECT_EQ(fast.x, full.x) << i;
        EXPECT_EQ(fast.y, full.y) << i;
        EXPECT_EQ(fast.z, full.z) << i;
        EXPECT_EQ(gg::worldPositionOf(mid), mid.position()) << i;
    }
}

}  // namespace
