// The tag table of the dress-up controller: accessories, dirty ones, slits, walls and the debug key.
#include <gtest/gtest.h>

#include "game/levels/required.h"
#include "tests/dressup/dressup_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

using Names = std::vector<std::string>;

// Plays each row of tags on a fresh rig and compares the score and the shown pieces at the end. A
// clean piece counts +1 and a dirty one -1, so Shoes, DirtyShoes, Shoes gives 1 - 1 + 1 = 1; tags
// that are not accessories leave score and looks alone.
TEST_F(DressupTest, EachAccessoryDressesTheUnicornAndMovesTheScore) {
    struct Case {
        std::vector<std::string> tags;
        int score;
        Names shownAfter;
        Names hiddenAfter;
    };
    // Order inside a row matters: of a clean and dirty pair the piece touched last is the one left
    // showing, which is why both orders of Bow and DirtyBow are listed with the same score.
    const Case cases[] = {
        {{"Wings"}, 1, {"wings", "originalHair"}, {"hair"}},
        {{"Hair"}, 1, {"hair"}, {"originalHair"}},
        {{"Bow", "Bow"}, 2, {"bow"}, {"dirtyBow"}},
        {{"Bow", "DirtyBow"}, 0, {"dirtyBow"}, {"bow"}},
        {{"DirtyBow", "Bow"}, 0, {"bow"}, {"dirtyBow"}},
        {{"Clothes", "DirtyClothes"}, 0, {"dirtyClothes"}, {"clothes"}},
        {{"DirtyClothes", "Clothes"}, 0, {"clothes"}, {"dirtyClothes"}},
        {{"DirtyShoes"}, -1, {"dirtyShoes"}, {"shoes"}},
        {{"Shoes", "DirtyShoes", "Shoes"}, 1, {"shoes"}, {"dirtyShoes"}},
        {{"Untagged", "Player", "Fruit"}, 0, {"originalHair"}, {"wings", "bow", "hair"}},
    };
    for (const Case& k : cases) {
        std::string name;
        for (const auto& t : k.tags) name += t + " ";
        SCOPED_TRACE(name);
        // The framework has already set the rig up once, so each row tears it down before building
        // anew; otherwise score and pieces would carry over from the row before.
        TearDown();
        SetUp();
        // A repeated tag reuses the same collider, so Bow, Bow reaching 2 shows that touches are
        // counted, not distinct volumes.
        for (const auto& t : k.tags) touch(t);
        EXPECT_EQ(c->totalCount, k.score);
        for (const auto& n : k.shownAfter) EXPECT_TRUE(shown(n)) << n;
        for (const auto& n : k.hiddenAfter) EXPECT_FALSE(shown(n)) << n;
    }
}

TEST_F(DressupTest, CleanPickupsLogVibrateWashAndCelebrateDirtyOnesOnlyCount) {
    engine->prefs().setInt("VibratorEnable", 1);
    world().device().operatingSystem = "Linux / API-30";
    world().createObject("VibratorManager").addComponent<VibratorManager>();
    // The slit first brings the score to -1 and puts the mud on, so the pickup has something to
    // wash off and its log line reports -1 + 1 = 0.
    touch("Slit");
    log.clear();
    // Counted after the slit, because the slit hangs a splash effect of its own under the runner.
    const size_t before = obj("Player").childCount();
    touch("Wings");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"[VibratorManager]:Trigger1", "升级，当前分数为：0"}))
        << "the light impact is asked for before the score line (the desktop has no vibrator)";
    EXPECT_FALSE(shown("mud"));
    EXPECT_FALSE(shown("greenGasFX"));
    EXPECT_TRUE(animOf("Unicorn").getBool("isHappy"));
    EXPECT_TRUE(animOf("Unicorn").getBool("isSlip")) << "the slip lasts until the slit is left";
    ASSERT_EQ(obj("Player").childCount(), static_cast<int>(before) + 1);
    SceneObject* fx = obj("Player").child(obj("Player").childCount() - 1);
    EXPECT_EQ(fx->name(), "Fx");
    EXPECT_TRUE(nearlyEqual(fx->position(), obj("fxPos").position()));

    log.clear();
    // Lowered by hand, since the wings raised it; a dirty pickup that celebrated would raise it
    // again.
    animOf("Unicorn").setBool("isHappy", false);
    touch("DirtyShoes");
    touch("DirtyBow");
    EXPECT_TRUE(log.texts().empty()) << "dirty pickups change the score silently";
    EXPECT_FALSE(animOf("Unicorn").getBool("isHappy"));
    EXPECT_EQ(obj("Player").childCount(), static_cast<int>(before) + 1);
    // Slit -1, wings +1, dirty shoes -1, dirty bow -1.
    EXPECT_EQ(c->totalCount, -2);
}

TEST_F(DressupTest, ASlitSplashesMudAndSlowsUntilItIsLeft) {
    run();
    // The old count doubles as the index of the child that the splash adds.
    const int children = obj("Player").childCount();
    touch("Slit");
    EXPECT_EQ(c->totalCount, -1);
    EXPECT_TRUE(shown("mud"));
    EXPECT_TRUE(shown("greenGasFX"));
    EXPECT_TRUE(animOf("Unicorn").getBool("isSlip"));
    EXPECT_EQ(speed(), c->playerSlowMoveSpeed);
    ASSERT_EQ(obj("Player").childCount(), children + 1);
    // Both effects come from one template in this rig, so only the position tells a splash from a
    // pickup effect.
    EXPECT_TRUE(nearlyEqual(obj("Player").child(children)->position(), obj("mudExplodePos").position()));

    leave("Slit");
    EXPECT_EQ(speed(), c->playerOriginalMoveSpeed);
    EXPECT_FALSE(animOf("Unicorn").getBool("isSlip"));
    EXPECT_TRUE(shown("mud")) << "mud stays until the next clean pickup";
}

TEST_F(DressupTest, WallsStopTheRunAndLeavingAlwaysRestoresTheNormalSpeed) {
    run();
    touch("Slit");
    touch("Wall");
    EXPECT_EQ(speed(), 0);
    const vec3 stopped = runner();
    // At the normal 6 units a second these ten frames would carry the runner one unit.
    frames(10);
    EXPECT_TRUE(nearlyEqual(runner(), stopped));
    leave("Wall");
    EXPECT_EQ(speed(), c->playerOriginalMoveSpeed) << "normal speed, even inside the slit";
    EXPECT_TRUE(animOf("Unicorn").getBool("isSlip"));
}

TEST_F(DressupTest, HoldingWRunsAtTenAndReleasingItRestartsTheNormalRun) {
    run();
    // Starting from a standstill shows that the speed comes from the key.
    touch("Wall");
    keys->next = [](int64_t, InputState& s) { s.pressKey(Key::W); };
    frames(1);
    EXPECT_EQ(speed(), UR_Lv2_PlayeController::kDebugRunSpeed);
    frames(5);
    EXPECT_EQ(speed(), UR_Lv2_PlayeController::kDebugRunSpeed);
    // Stopped again while W is held, so the normal speed afterwards can only come from the
    // release.
    touch("Wall");
    EXPECT_EQ(speed(), 0);
    keys->next = [](int64_t, InputState& s) { s.releaseKey(Key::W); };
    frames(1);
    EXPECT_EQ(speed(), c->playerOriginalMoveSpeed);
}

TEST_F(DressupTest, AMissingReferenceIsASetUpErrorNamingTheField) {
    c->wings.reset();
    try {
        touch("Wings");
        FAIL() << "no error";
    } catch (const MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("UR_Lv2_PlayeController.wings"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Level/Follow/Player"), std::string::npos) << e.what();
    }
    // Wings would have scored 1, so a zero shows that the reference is checked before the score
    // changes.
    EXPECT_EQ(c->totalCount, 0) << "nothing happened before the missing reference was found";
}

}  // namespace
}  // namespace gg::testing
