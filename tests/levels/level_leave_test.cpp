// Leaving a level, however it is left, puts back what the level changed outside itself: the time
// scale a photo stop froze, the photo frame and flash over the screen, and the finish's fireworks.
#include <gtest/gtest.h>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/levels/global_effect.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "platform/render/particle_system.h"
#include "tests/levels/game_fixture.h"

namespace gg::testing {
namespace {

constexpr int kDressLevel = 3;  // DressLevel1 in the shipped level order

class LevelLeaveTest : public GameFixture {
protected:
    LevelBehaviour* level() { return LevelManager::Instance()->CurrentLevel(); }
    GlobalEffect& fireworks() { return *find("Global_Effect").getComponent<GlobalEffect>(); }

    // The dress-up level frozen in a photo stop, with the finish's fireworks going.
    void freezeInAPhotoStop() {
        boot("Main", {}, kDressLevel);
        frames(2);
        auto* c = level()->object().getComponentInChildren<UR_Lv2_PlayeController>(true);
        ASSERT_NE(c, nullptr);
        c->PauseWhenTakingPhoto();
        fireworks().PlayFireworkEff();
        frames(3);
        ASSERT_EQ(world().time().timeScale, 0.0f);
        ASSERT_TRUE(UIManagerNew::photoFrame->activeSelf());
        ASSERT_TRUE(fireworks().fireworkPs->isPlaying());
    }
    void expectAllBack(const LevelBehaviour* left) {
        EXPECT_NE(level(), left) << "another level is shown";
        EXPECT_EQ(world().time().timeScale, 1.0f);
        EXPECT_FALSE(UIManagerNew::photoFrame->activeSelf());
        EXPECT_FALSE(UIManagerNew::flashLight->activeSelf());
        EXPECT_FALSE(fireworks().firework->activeSelf());
        EXPECT_FALSE(fireworks().fireworkPs->isPlaying());
        const double before = world().time().time;
        frames(2);
        EXPECT_GT(world().time().time, before) << "the next level's clock runs";
    }
};

TEST_F(LevelLeaveTest, NextOrReloadDuringAPhotoStopLeavesNothingFrozenOrBurning) {
    for (Key key : {Key::N, Key::R}) {
        SCOPED_TRACE(key == Key::N ? "N" : "R");
        freezeInAPhotoStop();
        const LevelBehaviour* left = level();
        in().keyDown(key);
        frame();
        in().keyUp(key);
        frame();
        expectAllBack(left);
    }
}

TEST_F(LevelLeaveTest, TheEndPanelsButtonOrADestroyedLevelPutsEverythingBackToo) {
    freezeInAPhotoStop();
    const LevelBehaviour* left = level();
    UIManagerNew::winPanel->setActive(true);
    in().click("InLevelUI/WinPanel/NextButton");
    frames(2);
    expectAllBack(left);

    freezeInAPhotoStop();
    world().destroy(level()->object());
    frame();
    EXPECT_EQ(world().time().timeScale, 1.0f);
    EXPECT_FALSE(UIManagerNew::photoFrame->activeSelf());
    EXPECT_FALSE(fireworks().fireworkPs->isPlaying());
}

}  // namespace
}  // namespace gg::testing
