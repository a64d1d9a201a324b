#include <gtest/gtest.h>
#include <sqlite3.h>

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

using namespace gallop;

namespace {

using namespace gg::testing;
using gallop::autoplay::AutoplayTarget;
using gallop::autoplay::RunGoal;

bool PanelShown() {
    return gallop::UIManagerNew::shared().winPanel && gallop::UIManagerNew::shared().winPanel->activeSelf();
}

int StoredCoins(gg::PrefStore& prefs) {
    return std::stoi(prefs.getString(gallop::CoinManager::COIN_PREF_KEY, "0"));
}

std::string LevelTitle(MainRun& run) {
    return run.world().findPath("InLevelUI/LevelNumber")->getComponent<gg::UiText>()->text;
}

// Level 1 played by the bot to each end: the panel shows the stars of the stair reached and counts
// the documented coins up; the coins are in the wallet once, however the panel is left, and after
// "Next level" the store file holds them with the next level's number when the game has gone.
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
        SCOPED_TRACE(gallop::autoplay::GoalName(c.goal));
        AutoplayTarget target;
        target.goal = c.goal;
        int coinsAtPanel = -1, countedAtClick = -1, coinsBeforeEnd = -1;
        {
            MainRun run(1, std::make_unique<gallop::autoplay::AutoplayBot>(target));
            const std::filesystem::path folder = run.engine().prefs().file().parent_path();
            gallop::EndPanel* panel = nullptr;
            // Until the bot has pressed "Next level" on the panel.
            for (int f = 0; f < 4000 && (coinsAtPanel < 0 || PanelShown()); ++f) {
                if (!PanelShown() && coinsAtPanel < 0) coinsBeforeEnd = StoredCoins(run.engine().prefs());
                if (PanelShown() && coinsAtPanel < 0) {
                    coinsAtPanel = StoredCoins(run.engine().prefs());
                    panel = gallop::UIManagerNew::shared().winPanel->getComponent<gallop::EndPanel>();
                    ASSERT_NE(panel, nullptr);
                    EXPECT_EQ(panel->reward().stars, c.stars);
                    EXPECT_EQ(panel->reward().coins, c.coins);
                    EXPECT_EQ(gallop::UIManagerNew::shared().winPanel->findChild("RetryButton")->activeSelf(),
                              c.retryShown);
                }
                if (panel && PanelShown()) {
                    countedAtClick = panel->shownCoins();
                    EXPECT_EQ(LevelTitle(run), "Level 1") << "the ended level keeps its number on screen";
                }
                run.frame();
            }
            EXPECT_EQ(LevelTitle(run), "Level 2");
            ASSERT_GE(coinsAtPanel, 0) << "the end panel never showed";
            EXPECT_GT(countedAtClick, 0);  // the count-up had begun when the bot pressed on
            EXPECT_LE(countedAtClick, c.coins);
            EXPECT_EQ(coinsAtPanel, coinsBeforeEnd + c.coins);  // paid as the panel shows
            EXPECT_EQ(StoredCoins(run.engine().prefs()), coinsBeforeEnd + c.coins);
            // What another connection reads from the file: the store's own cache is not asked.
            gg::PrefStore reopened(folder);
            EXPECT_EQ(StoredCoins(reopened), coinsBeforeEnd + c.coins);
            EXPECT_EQ(reopened.getInt(gallop::LevelManager::LevelNumberKey), 2);
        }
    }
}

// A player who quits while the end panel shows (the game closed, the app killed) keeps what the
// level paid: the coins are in the store as the panel shows, with the next level's number after a
// win; after a loss the level number stays, so the lost level comes back. Leaving the panel later
// pays nothing more.
TEST(LevelEndRewards, QuittingOnTheEndPanelKeepsItsPay) {
    struct Case {
        RunGoal goal;
        int coins, levelAfterQuit;
    };
    const Case cases[] = {{RunGoal::Win, 50, 2}, {RunGoal::LoseAtStep4, 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(gallop::autoplay::GoalName(c.goal));
        AutoplayTarget target;
        target.goal = c.goal;
        int coinsBeforeEnd = -1;
        MainRun run(1, std::make_unique<gallop::autoplay::AutoplayBot>(target));
        const std::filesystem::path folder = run.engine().prefs().file().parent_path();
        for (int f = 0; f < 4000 && !PanelShown(); ++f) {
            coinsBeforeEnd = StoredCoins(run.engine().prefs());
            run.frame();
        }
        ASSERT_TRUE(PanelShown()) << "the end panel never showed";
        run.quit();  // with the panel on screen, before the bot presses on
        gg::PrefStore reopened(folder);
        EXPECT_EQ(StoredCoins(reopened), coinsBeforeEnd + c.coins);
        EXPECT_EQ(reopened.getInt(gallop::LevelManager::LevelNumberKey), c.levelAfterQuit);
    }
}

void Sql(MainRun& run, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(run.engine().prefs().file().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    sqlite3_close(db);
}

// When the store refuses the end's commit as the panel shows (a full disk), nothing is paid and the
// error is logged; "Next level" tries again once the disk has room, and pays once.
TEST(LevelEndRewards, AnEndTheStoreRefusedIsPaidByTheButton) {
    AutoplayTarget target;
    target.goal = RunGoal::Win;
    MainRun run(1, std::make_unique<gallop::autoplay::AutoplayBot>(target));
    gg::LogCapture log;
    int coinsBeforeEnd = -1;
    for (int f = 0; f < 4000 && !PanelShown(); ++f) {
        if (f == 100)  // after the daily sign-in, before the end
            Sql(run,
                "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'COIN_PREF_KEY' "
                "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        coinsBeforeEnd = StoredCoins(run.engine().prefs());
        run.frame();
    }
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(StoredCoins(run.engine().prefs()), coinsBeforeEnd);
    EXPECT_EQ(gallop::LevelManager::LevelNumber(), 1);
    ASSERT_EQ(log.texts(gg::LogLevel::Error).size(), 1u);
    Sql(run, "DROP TRIGGER refuse");
    for (int f = 0; f < 600 && PanelShown(); ++f) run.frame();
    EXPECT_EQ(StoredCoins(run.engine().prefs()), coinsBeforeEnd + 50);
    EXPECT_EQ(
        gg::PrefStore(run.engine().prefs().file().parent_path()).getInt(gallop::LevelManager::LevelNumberKey),
        2);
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
    const std::string firstRoot = gallop::LevelManager::Instance()->CurrentLevel()->object().name();
    gg::LogCapture log;
    int coinsBefore = -1;
    bool wasShown = false;
    std::optional<int> scoreAfterRetry;
    for (int f = 0; f < 6000 && panels < 2; ++f) {
        if (panels == 0) coinsBefore = StoredCoins(run.engine().prefs());
        run.frame();
        const bool shown = PanelShown();
        if (shown && !wasShown) {
            ++panels;
            if (panels == 1) retryAt = run.framesRun() + 10;
        }
        if (!shown && wasShown && panels == 1) {
            gg::World& w = run.world();
            EXPECT_EQ(gallop::LevelManager::LevelNumber(), 1);
            EXPECT_EQ(gallop::LevelManager::Instance()->CurrentLevel()->object().name(), firstRoot);
            EXPECT_EQ(StoredCoins(run.engine().prefs()), coinsBefore + 20);
            run.frame();
            EXPECT_TRUE(gallop::UIManagerNew::shared().startArea->activeSelf());
            scoreAfterRetry = w.findByTag("Player")->getComponent<gallop::UR_PlayeController>()->totalCount;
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
