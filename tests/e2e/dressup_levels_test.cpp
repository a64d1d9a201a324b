// Whole dress-up levels played headless from the first tap to the end panel: each shipped level has
// every kind of content, can be won with all three companions along, and can be lost at each band of
// the stairs; the end panel's button then moves on to the next level.
#include <gtest/gtest.h>

#include "tests/e2e/dressup_e2e_fixture.h"

namespace gg::testing {
namespace {

// Each test boots a level by name, which stores its place in the level order as the player's
// number and reads the track into rows, finish and stair distances. The planner turns that data
// into a route, play() lets the finger follow it until the end panel shows, and the checks compare
// the game's state with what the plan foretold. boot() has to come first, because plan() and
// play() work on what it filled in.
class DressupLevels : public DressupLevelRun, public ::testing::WithParamInterface<std::string> {};

TEST_P(DressupLevels, HoldEveryKindOfContent) {
    boot(GetParam());
    std::set<std::string> tags;
    for (const Row& r : rows)
        for (const TrackThing& t : r.things) tags.insert(t.tag);
    for (const char* tag :
         {"Wings", "Hair", "Bow", "Clothes", "Shoes", "DirtyBow", "DirtyClothes", "DirtyShoes", "Slit",
          "Wall", "TakePhoto", "RetinueUnicorn1", "RetinueUnicorn2", "RetinueUnicorn3"})
        EXPECT_TRUE(tags.count(tag)) << "no " << tag;
    EXPECT_GT(finishLine, rows.back().distance);
    for (const char* stair : {"Step", "Step2", "Step4", "Step6", "StepEnd"})
        EXPECT_TRUE(stairs.count(stair)) << stair;
    EXPECT_LT(stairs["Step2"], stairs["Step4"]);
    EXPECT_LT(stairs["Step4"], stairs["Step6"]);
    EXPECT_LT(stairs["Step6"], stairs["StepEnd"]);

    // The unicorn starts plain and sad; its accessories wait hidden.
    frame();
    // The finger is still off here, so the frame above ran without a tap and the run has not
    // begun.
    for (auto* o : {&c->hair, &c->wings, &c->bow, &c->dirtyBow, &c->clothes, &c->dirtyClothes, &c->shoes,
                    &c->dirtyShoes, &c->mud, &c->greenGasFX})
        EXPECT_FALSE((*o)->isShown()) << (*o)->path();
    EXPECT_TRUE(c->originalHair->isShown());
    EXPECT_TRUE(c->tears->isShown());
    for (int n : {1, 2, 3})
        EXPECT_NE(conditionIndex(n == 1   ? c->ru1FollowCondition.get()
                                 : n == 2 ? c->ru2FollowCondition.get()
                                          : c->ru3FollowCondition.get()),
                  0);
    EXPECT_TRUE(c->carpetSkin1 && c->carpetSkin2)
        << "the carpets' blend shapes are taken before the first frame";
    EXPECT_FALSE(c->carpet1->isShown());
    EXPECT_TRUE(c->lavaBoiling1->isShown());
}

TEST_P(DressupLevels, WinWithAllThreeCompanions) {
    boot(GetParam());
    // Read before the run, because the win raises the stored number as the panel shows.
    const int number = LevelManager::LevelNumber();
    // The planner prefers routes with the most companions, so three here means one winning route
    // passes all of them. An unreachable end gives nullopt, and the assert stops before it is
    // dereferenced.
    const std::optional<Plan> p = plan(DressupEnd::Won);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->companions, 3);
    ASSERT_TRUE(play(*p)) << "the end panel never opened; " << story();
    // lostAt stays at -1 unless the loss camera comes on during play().
    EXPECT_LT(lostAt, 0);
    EXPECT_EQ(c->totalCount, p->score);
    EXPECT_TRUE(c->winCam->isShown());
    EXPECT_TRUE(c->anim->getBool("isWin"));
    EXPECT_TRUE(c->princessAnim->getBool("isWin"));
    EXPECT_FALSE(c->princessTears->isShown());
    EXPECT_FALSE(c->tears->isShown());
    EXPECT_EQ(engine->world().time().timeScale, 1) << "every photo stop ended";
    int stops = 0;
    for (const Row& r : rows)
        for (const TrackThing& t : r.things) stops += t.tag == "TakePhoto";
    // play() adds an entry each time the clock goes from running to still, so two stops that
    // merged or one that split would break the count.
    ASSERT_EQ(frozen.size(), static_cast<size_t>(stops)) << "each photo stop froze the game clock once";
    // The frame that stops the clock counts as 1 and the one that restarts it is not counted:
    // still after steps 1 to 98, running after step 99, gives 98.
    for (int f : frozen)
        EXPECT_EQ(f, 98) << "frames at time scale 0: the start frame's step to the 99th step";
    EXPECT_EQ(log.count("到达终点"), 1);
    // The upgrade effects play their sound through the sound switch.
    EXPECT_GT(log.count("AudioManager:PlaySFXUpgrade"), 0);
    EXPECT_EQ(c->executionNum1, 2);
    EXPECT_EQ(c->executionNum2, 2);
    EXPECT_EQ(c->executionNum3, 2);
    EXPECT_TRUE(c->carpet1->isShown());
    EXPECT_TRUE(c->carpet2->isShown());
    EXPECT_FALSE(c->lavaBoiling1->isShown());
    // The third companion hangs under retinueParent and that under the princess, so it moves with
    // her.
    EXPECT_EQ(c->retinueUnicorn3->parent(), c->retinueParent.get());
    EXPECT_EQ(c->retinueParent->parent(), c->princess.get());

    // The win moved the level number on as its panel showed; the panel's button shows that level.
    EXPECT_EQ(LevelManager::LevelNumber(), number + 1);
    // Kept only to compare addresses; the old level may be gone after the click, so it must not be
    // dereferenced then.
    const SceneObject* before = level;
    // steer() sends queued clicks before it looks at fingerOn, so this one arrives although play()
    // has already lifted the finger.
    clicks.push_back("InLevelUI/WinPanel/NextButton");
    frame();
    frame();
    // Still one more than at the start: the button must not raise the number a second time.
    EXPECT_EQ(LevelManager::LevelNumber(), number + 1);
    ASSERT_NE(LevelManager::Instance()->CurrentLevel(), nullptr);
    EXPECT_NE(&LevelManager::Instance()->CurrentLevel()->object(), before);
    EXPECT_FALSE(UIManagerNew::shared().winPanel->isShown());
}

// The end to plan for and the stair tag expected nearest to the loss. muddyAtFive matters at
// Step6, where it picks a muddy run with a score of 5 or more over a clean one with 3 or 4.
struct Loss {
    DressupEnd end;
    bool muddyAtFive;
    const char* stair;
};

class DressupLosses : public DressupLevelRun,
                      public ::testing::WithParamInterface<std::tuple<std::string, Loss>> {};

TEST_P(DressupLosses, LoseAtTheStairOfTheBand) {
    const auto& [name, loss] = GetParam();
    boot(name);
    const std::optional<Plan> p = plan(loss.end, loss.muddyAtFive);
    ASSERT_TRUE(p) << "no plan that loses at " << loss.stair;
    ASSERT_TRUE(play(*p)) << "the end panel never opened; " << story();
    EXPECT_EQ(c->totalCount, p->score);
    // Needed before lostOnStair(), which would measure from -1 and still name some stair if the
    // run had not been lost.
    ASSERT_GE(lostAt, 0) << "the run was not lost";
    EXPECT_EQ(lostOnStair(), loss.stair);
    // Checked both ways: a clean plan must also end without mud.
    EXPECT_EQ(c->mud->isShown(), p->muddy);
    if (p->muddy) {
        EXPECT_GT(log.count("AudioManager:PlaySFXMud"), 0) << "the mud splash plays its sound";
    }
    EXPECT_TRUE(c->tears->isShown());
    EXPECT_TRUE(c->anim->getBool("isDead"));
    EXPECT_FALSE(c->winCam->isShown());
    EXPECT_FALSE(c->wavySpline->isShown());
    EXPECT_FALSE(c->anim->getBool("isWin"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, DressupLevels, ::testing::Values("DressLevel1", "DressLevel2"));
// Two levels times four losses make eight runs.
INSTANTIATE_TEST_SUITE_P(Shipped, DressupLosses,
                         ::testing::Combine(::testing::Values("DressLevel1", "DressLevel2"),
                                            ::testing::Values(Loss{DressupEnd::Step2, false, "Step2"},
                                                              Loss{DressupEnd::Step4, false, "Step4"},
                                                              Loss{DressupEnd::Step6, false, "Step6"},
                                                              Loss{DressupEnd::Step6, true, "Step6"})),
                         [](const auto& info) {
                             const Loss& l = std::get<1>(info.param);
                             // Test names must be unique, and Step6 occurs twice per level; the
                             // suffix separates DressLevel1_Step6 from DressLevel1_Step6_muddy.
                             return std::get<0>(info.param) + "_" + l.stair + (l.muddyAtFive ? "_muddy" : "");
                         });

}  // namespace
}  // namespace gg::testing
