/*
 * Checks what a contact with a fruit, mushroom or mud slit does to the running unicorn, and for
 * how many frames it lasts. The fixture's touch() builds a tagged volume far from the track and
 * passes it straight to the controller's triggerEntered, so a contact happens exactly when a test
 * asks for it. Time then advances through frame() and frames(), 60 to the second, and delays are
 * pinned between the last frame before and the first frame after they run out. Score, speed and
 * effects sit on one shared controller, so the order of touches within a test matters.
 */
#include <gtest/gtest.h>

#include "tests/runner/runner_fixture.h"

namespace {

using gg::testing::RunnerFixture;

class PickupsTest : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        tap();
        // The run goes on along the level; contacts here come from the tests alone.
        runner().getComponent<gg::BoxCollider>()->setEnabled(false);
    }
};

TEST_F(PickupsTest, AFruitIsEatenOnceItsEffectRidesWithTheRunnerAndItShrinksAwayAfterItsOwnDelay) {
    gg::SceneObject& fruit = touch("Fruit");
    EXPECT_FALSE(fruit.getComponent<gg::BoxCollider>()->enabled());
    EXPECT_EQ(pc().prop.get(), &fruit);
    ASSERT_EQ(childrenNamed(runner(), "FruitFX"), 1);
    gg::SceneObject* fx = runner().findChild("FruitFX");
    EXPECT_NEAR(glm::distance(fx->position(), pc().fxPos->position()), 0.0f, 1e-4f);
    EXPECT_TRUE(log_.contains("吃到水果，分数为：1"));

    // 0.76 s is 45.6 frames: still shown (and smaller) after 45, hidden at 46.
    frames(45);
    EXPECT_TRUE(fruit.activeSelf());
    EXPECT_LT(fruit.localScale().x, 0.2f);
    frame();
    EXPECT_FALSE(fruit.activeSelf());
}

TEST_F(PickupsTest, TwoPickupsInQuickSuccessionAreEachHiddenAfterTheirOwnContact) {
    gg::SceneObject& first = touch("Fruit");
    frames(18);  // 0.3 s
    gg::SceneObject& second = touch("Mushroom");
    // The first pickup has now had 18 + 28 = 46 frames, past its 0.76 s, while the second has had
    // only 28. One timer shared by both would fail one of the two checks that follow.
    frames(28);  // 46 frames after the first
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_GT(second.localScale().x, 0.05f);
    frames(18);  // 46 frames after the second
    EXPECT_FALSE(second.activeSelf());
}

TEST_F(PickupsTest, AMushroomBringsItsOwnEffectAndTheDislike) {
    touch("Fruit");
    touch("Mushroom");
    // The fruit adds one and the mushroom takes it away again: 0 + 1 - 1 = 0.
    EXPECT_EQ(pc().totalCount, 0);
    EXPECT_EQ(childrenNamed(runner(), "MushroomFX"), 1);
    EXPECT_EQ(childrenNamed(runner(), "UnlikeFX"), 1);
    EXPECT_TRUE(log_.contains("吃到毒蘑菇，分数为：0"));
    frames(200);  // the effects remove themselves once played
    EXPECT_EQ(childrenNamed(runner(), "MushroomFX") + childrenNamed(runner(), "UnlikeFX") +
                  childrenNamed(runner(), "FruitFX"),
              0);
}

TEST_F(PickupsTest, TheMudSlowdownLastsASecondAndAnEarlierRestoreCutsASecondOneShort) {
    const float normal = pc().playerOriginalMoveSpeed;
    const float slow = pc().playerOnMudMoveSpeed;
    gg::SceneObject& slit = touch("Slit");
    EXPECT_TRUE(slit.getComponent<gg::BoxCollider>()->enabled());  // a slit stays
    EXPECT_FLOAT_EQ(speed(), slow);
    frames(30);
    touch("Slit");
    EXPECT_FLOAT_EQ(speed(), slow);
    // That makes 30 + 29 = 59 frames since the first slit, one short of its restore.
    frames(29);
    EXPECT_FLOAT_EQ(speed(), slow);
    // The restore set by the first slit fires although the second slit is only 30 frames old, so
    // the second slowdown lasts half a second.
    frame();  // one second after the first slit
    EXPECT_FLOAT_EQ(speed(), normal);
    frames(30);  // the second slit's restore changes nothing more
    EXPECT_FLOAT_EQ(speed(), normal);
}

TEST_F(PickupsTest, WRunsAtTenWhileHeldAndItsReleaseRestoresTheRunEvenInMud) {
    in().keyDown(gg::Key::W);
    frame();
    EXPECT_FLOAT_EQ(speed(), 10.0f);
    touch("Slit");
    EXPECT_FLOAT_EQ(speed(), pc().playerOnMudMoveSpeed);
    in().keyUp(gg::Key::W);
    // The slit was touched a frame ago, so the normal speed comes from the key release here and
    // not from the one-second restore.
    frame();
    EXPECT_FLOAT_EQ(speed(), pc().playerOriginalMoveSpeed);
}

TEST_F(PickupsTest, QShowsTheEndPanelAtOnceAndStopsTheFirework) {
    find("Global_Effect").sendMessage("PlayFireworkEff");
    in().keyDown(gg::Key::Q);
    frame();
    EXPECT_TRUE(find("InLevelUI/WinPanel").activeSelf());
    EXPECT_FALSE(find("Global_Effect/Firework").activeSelf());
}

TEST_F(PickupsTest, TheFirstFruitCleansTheUnicornBeforeItsOwnEffect) {
    touch("Fruit");
    // Drops the first fruit's line, leaving only those of the second contact, which takes the
    // score from 1 to 2 and so brings the upgrade.
    log_.clear();
    touch("Fruit");
    std::vector<std::string> order;
    for (gg::SceneObject* c : runner().children())
        if (c->name() == "UpgradeFX" || c->name() == "FruitFX") order.push_back(c->name());
    EXPECT_EQ(order, (std::vector<std::string>{"FruitFX", "UpgradeFX", "FruitFX"}));
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{"变干净，当前分数为：2", "吃到水果，分数为：2"}));
}

}  // namespace
