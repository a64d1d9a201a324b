/*
 * Runs an animator as a component in a stepped world, with its controller read from the source
 * tree's assets. The fixture puts a listener on the animator's own object; the tests set flags,
 * step frames and check the state, the placement of the objects and the calls that clip events
 * make on the listener.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "platform/anim/animator.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace {

class HappyListener : public gg::Behaviour {
public:
    int offHappy = 0;
    void OffHappy() {
        ++offHappy;
        getComponent<gg::Animator>()->setBool("isHappy", false);
    }
};
GG_REGISTER(HappyListener, gg::Behaviour, "AnimHappyListener") {
    t.method("OffHappy", &HappyListener::OffHappy);
}

struct AnimatorComponentTest : ::testing::Test {
    gg::testing::SourceTreeAssets assets;
    gg::World world;
    gg::SceneObject& model = world.createObject("Unicorn");
    gg::SceneObject& body = world.createObject("Body", &model);
    gg::Animator* anim = nullptr;
    HappyListener* listener = nullptr;
    // The components are added while the model is inactive, so the controller path and the
    // listener are in place before it is activated.
    AnimatorComponentTest() {
        world.setAssets(&assets);
        model.setActive(false);
        anim = &model.addComponent<gg::Animator>();
        anim->controller = "Animations/ExampleUnicorn";
        listener = &model.addComponent<HappyListener>();
        model.setActive(true);
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame: 0.2 s gives 12 steps of 1/60 s.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world.step(1.0 / 60);
    }
};

TEST_F(AnimatorComponentTest, ClipsMovePartsAndClipEventsCallMethodsOncePerClipEnd) {
    anim->setBool("isRun", true);
    anim->setBool("isHappy", true);
    seconds(0.5f);
    EXPECT_EQ(anim->currentStateName(), "Happy");
    EXPECT_GT(body.localPosition().y, 0.4f);  // the happy hop lifts the body
    seconds(0.6f);
    EXPECT_EQ(listener->offHappy, 1);
    EXPECT_EQ(anim->currentStateName(), "Run");
    // Two more seconds in Run show that the cleared flag keeps the call from coming again.
    seconds(2.0f);
    EXPECT_EQ(listener->offHappy, 1);
    ASSERT_EQ(anim->currentClips().size(), 1u);
}

TEST_F(AnimatorComponentTest, ShownAgainRestartsAtEntryWithDefaultFlagsAndTimeScaleZeroFreezes) {
    anim->setBool("isRun", true);
    seconds(0.2f);
    EXPECT_EQ(anim->currentStateName(), "Run");
    world.time().timeScale = 0;
    const gg::vec3 before = model.localScale();
    seconds(0.5f);
    EXPECT_EQ(model.localScale(), before);
    world.time().timeScale = 1;
    model.setActive(false);
    model.setActive(true);
    // No step lies between, so showing the object must itself restore the state and the flags.
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_FALSE(anim->getBool("isRun"));
}

}  // namespace
