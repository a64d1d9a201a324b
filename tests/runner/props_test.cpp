/*
 * Checks how fruits, mushrooms and prop motions spin, bob and sway, what a pause stops, and how a
 * touch removes a prop. Time comes from stepping a bare world at 60 frames a second, so frame
 * counts stand for seconds: 45 frames are 0.75 s. Props are built by make(), which wires them
 * while inactive and then shows them, because showing is what starts their loops.
 */
#include <gtest/gtest.h>

#include "game/runner/fruit.h"
#include "game/runner/mushroom.h"
#include "game/runner/prop_motion.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/scene_tweens.h"

using namespace gallop;

namespace {

using gg::vec3;

class PropsTest : public ::testing::Test {
protected:
    gg::World world;
    PropsTest() { world.makeCurrent(); }

    // A prop at (0, 2, 10) under a parent, with a sway marker 3 units further along z.
    template <class P>
    P& make(bool sway, const std::function<void(P&)>& set = {}) {
        gg::SceneObject& row = world.createObject("Row");
        gg::SceneObject& o = world.createObject("Prop", &row);
        // Stays inactive until the flag, the marker and whatever the callback changes are in
        // place, so the component starts with its final settings.
        o.setActive(false);
        o.setPosition({0, 2, 10});
        // Begins as a child of the prop, so its local z of 3 puts it at world z 13.
        gg::SceneObject& end = world.createObject("MoveEnd", &o);
        end.setLocalPosition({0, 0, 3});
        o.addComponent<gg::BoxCollider>().isTrigger = true;
        P& p = o.addComponent<P>();
        if (set) set(p);
        // PropMotion has other names for the same two fields. The branch must be resolved at
        // compile time, as neither kind of prop would compile with the other's names.
        if constexpr (std::is_same_v<P, gallop::PropMotion>) {
            p.propCanMove = sway;
            p.propMoveEndPos = &end;
        } else {
            p.canMove = sway;
            p.moveEndPos = &end;
        }
        o.setActive(true);
        return p;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60);
    }
    // Heading in degrees: 0 facing +z, 90 facing +x. It wraps at 180, so compare headings only
    // across short turns.
    static float yaw(const gg::SceneObject& o) {
        const vec3 f = o.forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(PropsTest, AFruitSpinsAndBobsOneUnitDownAndBackInPlace) {
    gallop::Fruit& fruit = make<gallop::Fruit>(false);
    gg::SceneObject& o = fruit.object();
    // Read before the first step, so showing the fruit has already set it: one unit below the
    // start at y 2.
    EXPECT_EQ(fruit.endPos, vec3(0, 1, 10));
    step(45);  // a quarter turn in 0.75 s, linear
    EXPECT_NEAR(yaw(o), 90.0f, 1.0f);
    step(15);  // 1 s: the bob has reached its lower end
    EXPECT_NEAR(o.position().y, 1.0f, 0.02f);
    step(60);  // and is back up
    EXPECT_NEAR(o.position().y, 2.0f, 0.02f);
    EXPECT_NEAR(o.position().z, 10.0f, 1e-4f);
}

TEST_F(PropsTest, ASwayingMushroomGoesToItsMarkerAndBackWhichStaysPut) {
    gallop::Mushroom& m = make<gallop::Mushroom>(true);
    gg::SceneObject& o = m.object();
    step();  // set up before its first frame
    // The marker has moved up to the prop's parent. Left under the prop it would travel along, and
    // stand at z 16 when the prop reaches 13.
    EXPECT_EQ(m.moveEndPos->parent(), o.parent());
    step(150);  // 2.5 s out
    EXPECT_NEAR(o.position().z, 13.0f, 0.05f);
    EXPECT_NEAR(m.moveEndPos->position().z, 13.0f, 1e-4f);
    step(150);  // 2.5 s back
    EXPECT_NEAR(o.position().z, 10.0f, 0.05f);
}

TEST_F(PropsTest, FruitAndMushroomsKeepMovingWhenTheGameIsPausedAPropMotionOnlySways) {
    gallop::Fruit& fruit = make<gallop::Fruit>(true);
    gallop::PropMotion& prop = make<gallop::PropMotion>(true);
    step();
    // Set only after one step, so the loops are already under way when scaled time stops. The
    // later steps still advance real time.
    world.time().timeScale = 0;
    const vec3 fruitAt = fruit.object().position(), propAt = prop.object().position();
    const float fruitYaw = yaw(fruit.object()), propYaw = yaw(prop.object());
    // Half a second: at the fruit's 120 degrees a second that is about 60 degrees, far over the
    // threshold of 10 and short of the wrap.
    step(30);
    EXPECT_GT(std::abs(yaw(fruit.object()) - fruitYaw), 10.0f);
    EXPECT_LT(fruit.object().position().y, fruitAt.y - 0.1f);
    EXPECT_GT(fruit.object().position().z, fruitAt.z + 0.3f);
    EXPECT_NEAR(yaw(prop.object()), propYaw, 1e-3f);
    EXPECT_NEAR(prop.object().position().y, propAt.y, 1e-5f);
    EXPECT_GT(prop.object().position().z, propAt.z + 0.3f);  // the sway runs on real time
}

TEST_F(PropsTest, APropMotionWithoutRotationBobsButDoesNotSpin) {
    gallop::PropMotion& prop =
        make<gallop::PropMotion>(false, [](gallop::PropMotion& p) { p.isRotate = false; });
    step(30);
    EXPECT_NEAR(yaw(prop.object()), 0.0f, 1e-3f);
    EXPECT_LT(prop.object().position().y, 1.9f);
}

TEST_F(PropsTest, APropMotionTouchedByThePlayerShrinksAndIsGoneOnceAfterThirtyOneHundredths) {
    gallop::PropMotion& prop = make<gallop::PropMotion>(false);
    step();
    gg::SceneObject& other = world.createObject("Unicorn");
    auto& otherBox = other.addComponent<gg::BoxCollider>();
    prop.triggerEntered(otherBox);  // untagged: nothing
    EXPECT_TRUE(prop.object().getComponent<gg::BoxCollider>()->enabled());
    other.setTag("Player");
    prop.triggerEntered(otherBox);
    // No step lies between the contact and this check: the box goes off within the call itself,
    // ahead of the shrink.
    EXPECT_FALSE(prop.object().getComponent<gg::BoxCollider>()->enabled());
    step(18);  // 0.3 s
    // 18 frames are 0.3 s, just short of the 0.31 s limit, so the prop is tiny but still active.
    EXPECT_TRUE(prop.object().activeSelf());
    // A fresh 0.3 s shrink each frame takes about a ninth off: 0.89^18.
    EXPECT_NEAR(prop.object().localScale().x, 0.128f, 0.01f);
    step(1);  // 0.3166 s: past 0.31
    EXPECT_FALSE(prop.object().activeSelf());
}

TEST_F(PropsTest, AFruitShownAgainStacksAnotherSetOfLoopsAndItsDestructionEndsThemAll) {
    gallop::Fruit& fruit = make<gallop::Fruit>(true);
    const size_t once = gg::tweens().runningCount();
    EXPECT_EQ(once, 3u);  // spin, bob and the sway sequence
    fruit.object().setActive(false);
    fruit.object().setActive(true);
    // Hiding does not end the first three loops, so showing the fruit again makes six.
    EXPECT_EQ(gg::tweens().runningCount(), 2 * once);
    world.destroyNow(fruit.object());
    step();
    EXPECT_EQ(gg::tweens().runningCount(), 0u);
}

}  // namespace
