#include <gtest/gtest.h>

#include <optional>

#include "game/economy/coin_manager.h"
#include "game/levels/end_panel.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_text.h"
#include "tests/e2e/bot_with_taps.h"
#include "tests/e2e/runner_run.h"

namespace {

using namespace gg::testing;
using gg::autoplay::AutoplayTarget;
using gg::autoplay::RunGoal;

bool PanelShown() {
    return gg::UIManagerNew::winPanel && gg::UIManagerNew::winPanel->activeSelf();
}

int StoredCoins(gg::PrefStore& prefs) {
    return std::stoi(prefs.getString(gg::CoinManager::COIN_PREF_KEY, "0"));
}

// Level 1 played by the bot to each end: the panel shows the stars of the stair reached and counts
// the documented coins up; "Next level" credits them with the level's end, and both are in the
// store file when the game has gone.
TEST(LevelEndRewards, EachEndPaysItsCoinsWithTheNextLevel) {
    struct Case {
        RunGoal goal;
        int stars, coins;
        bool retryShown;
    };
    const Case cases[] = {{RunGoal::Win, 3, 50, false},
                          {RunGoal::LoseAtStep2, 0, 10, true},
                          {RunGoal::LoseAtStep4, 1, 20, true},
                          {RunGoal::LoseAtStep6, 2, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(gg::autoplay::GoalName(c.goal));
        AutoplayTarget target;
        target.goal = c.goal;
        int coinsAtPanel = -1, countedAtClick = -1;
        {
            MainRun run(1, std::make_unique<gg::autoplay::AutoplayBot>(target));
            const std::filesystem::path folder = run.engine().prefs().file().parent_path();
            gg::EndPanel* panel = nullptr;
            for (int f = 0; f < 4000 && gg::LevelManager::LevelNumber() == 1; ++f) {
                if (PanelShown() && coinsAtPanel < 0) {
                    coinsAtPanel = StoredCoins(run.engine().prefs());
                    panel = gg::UIManagerNew::winPanel->getComponent<gg::EndPanel>();
                    ASSERT_NE(panel, nullptr);
                    EXPECT_EQ(panel->reward().stars, c.stars);
                    EXPECT_EQ(panel->reward().coins, c.coins);
                    EXPECT_EQ(gg::UIManagerNew::winPanel->findChild("RetryButton")->activeSelf(),
                              c.retryShown);
                }
                if (panel && PanelShown()) countedAtClick = panel->shownCoins();
                run.frame();
            }
            ASSERT_GE(coinsAtPanel, 0) << "the end panel never showed";
            EXPECT_GT(countedAtClick, 0);  // the count-up had begun when the bot pressed on
            EXPECT_LE(countedAtClick, c.coins);
            EXPECT_EQ(StoredCoins(run.engine().prefs()), coinsAtPanel + c.coins);
            // What another connection reads from the file: the store's own cache is not asked.
            gg::PrefStore reopened(folder);
            EXPECT_EQ(StoredCoins(reopened), coinsAtPanel + c.coins);
            EXPECT_EQ(reopened.getInt(gg::LevelManager::LevelNumberKey), 2);
        }
    }
}

// "Retry" after a loss: the loss's coins are paid, the level number stays, and the same level comes
// back from its start, score 0, waiting for a tap; played again it ends the same way.
TEST(LevelEndRewards, RetryReplaysTheSameLevel) {
    AutoplayTarget target;
    target.goal = RunGoal::LoseAtStep4;
    int panels = 0;
    int64_t retryAt = -1;
    auto extra = [&](int64_t frame, gg::InputState& state) {
        if (frame == retryAt) state.clickUi("InLevelUI/WinPanel/RetryButton");
    };
    auto input = std::make_unique<BotWithTaps>(target, extra);
    BotWithTaps* bot = input.get();
    MainRun run(1, std::move(input));
    const std::string firstRoot = gg::LevelManager::Instance()->CurrentLevel()->object().name();
    gg::LogCapture log;
    int coinsBefore = -1;
    bool wasShown = false;
    std::optional<int> scoreAfterRetry;
    for (int f = 0; f < 6000 && panels < 2; ++f) {
        run.frame();
        const bool shown = PanelShown();
        if (shown && !wasShown) {
            ++panels;
            if (panels == 1) {
                retryAt = run.framesRun() + 10;
                coinsBefore = StoredCoins(run.engine().prefs());
            }
        }
        if (!shown && wasShown && panels == 1) {
            gg::World& w = run.world();
            EXPECT_EQ(gg::LevelManager::LevelNumber(), 1);
            EXPECT_EQ(gg::LevelManager::Instance()->CurrentLevel()->object().name(), firstRoot);
            EXPECT_EQ(StoredCoins(run.engine().prefs()), coinsBefore + 20);
            run.frame();
            EXPECT_TRUE(gg::UIManagerNew::startArea->activeSelf());
            scoreAfterRetry = w.findByTag("Player")->getComponent<gg::UR_PlayeController>()->totalCount;
        }
        wasShown = shown;
    }
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(scoreAfterRetry, 0);
    ASSERT_EQ(bot->bot().outcomes().size(), 2u);
    EXPECT_EQ(bot->bot().outcomes()[0].level, bot->bot().outcomes()[1].level);
    EXPECT_EQ(bot->bot().outcomes()[1].end, "Step4");
    EXPECT_EQ(log.texts(gg::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
