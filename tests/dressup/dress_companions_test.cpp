// The companions: the condition gate, companions 1 and 2 disarming their slit and unrolling a carpet
// at their spot, companion 3 joining the group with one run per qualifying touch.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/dressup/dressup_fixture.h"

namespace gg::testing {
namespace {

// Degrees around the vertical axis, 0 along +z and 90 along +x. The result lies between -180 and
// 180, so a difference of two headings has to be wrapped before it is compared.
float heading(const SceneObject& o) {
    const vec3 f = o.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(DressupTest, ACompanionIgnoresTouchesWhileItsConditionIsShown) {
    touch("RetinueUnicorn1");
    touch("RetinueUnicorn3");
    EXPECT_TRUE(shown("demandCloud1"));
    EXPECT_TRUE(obj("slit1").getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(animOf("retinueUnicorn1").getBool("isRun"));
    // The counter starts at 1 and moves to 2 with the first accepted touch, so 1 shows that the
    // touch was ignored.
    EXPECT_EQ(c->executionNum1, 1);
    EXPECT_EQ(obj("retinueUnicorn3").parent(), &obj("Level"));
    EXPECT_EQ(c->runningRoutines("IERetinue3ToTargetPos"), 0);

    // Hiding the condition object is what opens the gate for companion 1.
    obj("ru1FollowCondition").setActive(false);
    touch("RetinueUnicorn1");
    EXPECT_FALSE(shown("demandCloud1"));
    EXPECT_TRUE(shown("demandCloud2")) << "each companion has its own condition";
}

TEST_F(DressupTest, CompanionOneDisarmsItsSlitRunsToItsSpotAndUnrollsTheCarpet) {
    obj("ru1FollowCondition").setActive(false);
    SceneObject& unicorn = obj("retinueUnicorn1");
    // Taken before the touch, because the touch starts the turn that is measured further down.
    const float startHeading = heading(unicorn);
    touch("RetinueUnicorn1");
    EXPECT_FALSE(shown("demandCloud1"));
    EXPECT_FALSE(obj("slit1").getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(animOf("retinueUnicorn1").getBool("isRun"));
    EXPECT_EQ(c->executionNum1, 2);
    EXPECT_EQ(c->runningRoutines("IERetinue1ToTargetPos"), 1);

    const vec3 before = unicorn.position();
    frames(1);
    EXPECT_NEAR(glm::distance(before, unicorn.position()), 2.0f * c->retinueSpeed * step, 1e-4)
        << "twice the companion speed";

    // Touched again on the way: the first three steps again, no second run and no second turn.
    touch("RetinueUnicorn1");
    EXPECT_EQ(c->runningRoutines("IERetinue1ToTargetPos"), 1);
    frames(60);
    // remainder brings the difference into -180 to 180. A turn from -100 ends at 135, a raw
    // difference of 235, which wraps to the same -125 as a turn from 100 to -25.
    EXPECT_NEAR(std::remainder(heading(unicorn) - startHeading, 360.0f), -125.0f, 0.05f);

    const float distance = glm::distance(unicorn.position(), obj("retinuePos1").position());
    // The cast drops a part of a frame, so one extra frame makes up for it and one more is spare.
    // At 7.4 strides to go, 8 frames are needed and 9 are run.
    const int arrive = static_cast<int>(distance / (2.0f * c->retinueSpeed * step)) + 2;
    frames(arrive);
    EXPECT_TRUE(nearlyEqual(unicorn.position(), obj("retinuePos1").position()));
    EXPECT_EQ(c->runningRoutines("IERetinue1ToTargetPos"), 0) << "the run stops itself on arrival";
    EXPECT_TRUE(animOf("retinueUnicorn1").getBool("isLay"));
    EXPECT_TRUE(shown("carpet1"));
    EXPECT_FALSE(shown("lavaBoiling1"));

    BlendShapeDisplay& carpet = *obj("carpet1").getComponent<BlendShapeDisplay>();
    EXPECT_GT(carpet.weight(0), 90.0f) << "the carpet starts rolled up";
    frames(60);  // one of two seconds, eased out: three quarters of the way
    // Easing out leaves a quarter of the weight at half time: 100 * (1 - 0.5) * (1 - 0.5) = 25.
    // The tolerance allows for the frames the carpet had already played when the arrival was
    // checked.
    EXPECT_NEAR(carpet.weight(0), 25.0f, 2.5f);
    frames(61);
    EXPECT_FLOAT_EQ(carpet.weight(0), 0.0f);
    // The second carpet keeps its full weight, so companion 1 unrolls nothing but its own.
    EXPECT_FLOAT_EQ(obj("carpet2").getComponent<BlendShapeDisplay>()->weight(0), 100.0f);
}

TEST_F(DressupTest, CompanionThreeClosesInFasterWithEveryQualifyingTouch) {
    obj("ru3FollowCondition").setActive(false);
    SceneObject& unicorn = obj("retinueUnicorn3");
    // Measures how much nearer one frame brings the companion to its place. That equals its stride
    // only while the place stands still and is more than a stride away, which is why the run of
    // the group is not started until later.
    auto closing = [&] {
        const float d = glm::distance(unicorn.position(), obj("retinuePos3").position());
        frames(1);
        return d - glm::distance(unicorn.position(), obj("retinuePos3").position());
    };
    const vec3 world = unicorn.position();
    touch("RetinueUnicorn3");
    EXPECT_EQ(unicorn.parent(), &obj("retinueParent"));
    // Changing the parent must keep the world position. The allowance is one stride, since the run
    // takes its first step within the touch itself.
    EXPECT_LE(glm::distance(unicorn.position(), world), c->retinueSpeed * step + 1e-4)
        << "joins the group where it stands; the first step of its run comes at once";
    EXPECT_FALSE(shown("demandCloud3"));
    EXPECT_EQ(c->executionNum3, 2);
    EXPECT_NEAR(closing(), c->retinueSpeed * step, 1e-4) << "half the speed of companions 1 and 2";

    touch("RetinueUnicorn3");
    touch("RetinueUnicorn3");
    EXPECT_EQ(c->runningRoutines("IERetinue3ToTargetPos"), 3);
    // Every touch has started a routine of its own and each moves the companion by one stride per
    // frame, so three routines give three strides.
    EXPECT_NEAR(closing(), 3 * c->retinueSpeed * step, 1e-4);

    // It never stops: when the group moves on, it follows its place.
    frames(600);
    EXPECT_TRUE(nearlyEqual(unicorn.position(), obj("retinuePos3").position()));
    run();
    frames(30);
    // The target now moves with the group, so a small lag is accepted where exact arrival was
    // expected at rest.
    EXPECT_LT(glm::distance(unicorn.position(), obj("retinuePos3").position()), 0.01f);
    EXPECT_EQ(c->runningRoutines("IERetinue3ToTargetPos"), 3);
}

TEST_F(DressupTest, AtTheFinishLineTheGroupGoesToThePrincess) {
    run();
    frames(30);
    // The world position is taken after half a second of running, so that it can be compared
    // across the change of parent.
    const vec3 parentAt = obj("retinueParent").position();
    touch("FinishLine");
    EXPECT_EQ(log.texts().back(), "到达终点");
    EXPECT_FALSE(obj("Player").getComponent<SlideController>()->enabled());
    EXPECT_TRUE(shown("Firework"));
    EXPECT_EQ(obj("retinuePosition").parent(), &obj("princess"));
    EXPECT_EQ(obj("retinueParent").parent(), &obj("princess"));
    EXPECT_TRUE(nearlyEqual(obj("retinueParent").position(), parentAt));
    EXPECT_EQ(speed(), c->playerOriginalMoveSpeed) << "the run goes on into the stairs";
    // The runner keeps its normal speed during these frames, so a group still attached to it would
    // be carried along and fail the next check.
    frames(30);
    EXPECT_TRUE(nearlyEqual(obj("retinueParent").position(), parentAt))
        << "the group stays with the princess";
}

}  // namespace
}  // namespace gg::testing
