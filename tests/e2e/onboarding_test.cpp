#include <gtest/gtest.h>

#include <vector>

#include "game/autoplay/autoplay_bot.h"
#include "game/levels/level_manager.h"
#include "game/levels/onboarding_hand.h"
#include "game/levels/run_record.h"
#include "game/levels/ui_manager_new.h"
#include "platform/store/pref_store.h"
#include "tests/e2e/runner_run.h"

namespace {

using namespace gg::testing;

// What the start screen of each level showed, as the bot played on: whether the hand was there while
// the level waited for its tap, and whether it stayed once the run was on.
struct StartScreens {
    std::vector<bool> handWhileWaiting;
    bool handDuringARun = false;
};

StartScreens Play(gg::autoplay::RunGoal goal, int levels, std::filesystem::path* folder = nullptr) {
    gg::autoplay::AutoplayTarget target;
    target.goal = goal;
    MainRun run(1, std::make_unique<gg::autoplay::AutoplayBot>(target));
    gg::SceneObject* hand = run.world().findPath("InLevelUI/Onboarding/Content");
    EXPECT_NE(hand, nullptr);
    StartScreens out;
    int seenLevel = 0;
    for (int f = 0; f < 12000 && gg::LevelManager::LevelNumber() <= levels; ++f) {
        run.frame();
        const bool waiting = gg::UIManagerNew::startArea && gg::UIManagerNew::startArea->activeSelf();
        if (waiting && gg::LevelManager::LevelNumber() != seenLevel &&
            gg::LevelManager::LevelNumber() <= levels) {
            run.frame();  // the hand comes on with the start screen
            seenLevel = gg::LevelManager::LevelNumber();
            out.handWhileWaiting.push_back(hand->activeSelf());
        }
        if (gg::RunSignals::Running() && hand->activeSelf()) out.handDuringARun = true;
    }
    if (folder) *folder = run.engine().prefs().file().parent_path();
    EXPECT_EQ(run.engine().prefs().getInt(gg::OnboardingHand::kDoneKey), 1);
    return out;
}

TEST(Onboarding, TheHandShowsUntilTheFirstRunAndAgainAfterTwoLosses) {
    const StartScreens losing = Play(gg::autoplay::RunGoal::LoseAtStep2, 4);
    EXPECT_EQ(losing.handWhileWaiting, (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(losing.handDuringARun);
    const StartScreens winning = Play(gg::autoplay::RunGoal::Win, 3);
    EXPECT_EQ(winning.handWhileWaiting, (std::vector<bool>{true, false, false}));
}

}  // namespace
