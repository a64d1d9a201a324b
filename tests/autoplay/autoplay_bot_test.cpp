#include "game/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"

namespace {

using gg::autoplay::AutoplayBot;
using gg::autoplay::ParseAutoplayTarget;

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("gg-autoplay-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void resetGame() {
    gg::LevelManager::ResetStatics();
    gg::UIManagerNew::ResetStatics();
}

bool logged(const gg::LogCapture& log, const std::string& prefix) {
    for (const std::string& l : log.texts())
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

struct Case {
    const char* target;
    const char* gate;  // where the runner must stop
    bool win;
};

class AutoplayOnLevel1 : public ::testing::TestWithParam<Case> {};

// The bot plays the first shipped level from the tap to the end panel, presses the next-level button,
// and the second level comes up and gets its own plan.
TEST_P(AutoplayOnLevel1, PlaysToTheTargetAndGoesOnToTheNextLevel) {
    const Case& c = GetParam();
    TempFolder data;
    resetGame();
    gg::LogCapture log;
    {
        gg::EngineOptions o;
        o.headless = true;
        o.dataDir = data.path.string();
        o.resourceRoots.push_back(std::string(GG_SOURCE_DIR) + "/assets");
        gg::Engine engine(o);
        engine.prefs().setInt("LevelNumber", 1);
        auto bot = std::make_unique<AutoplayBot>(ParseAutoplayTarget(c.target));
        AutoplayBot* b = bot.get();
        engine.setInput(std::move(bot));
        engine.start();
        int clickFrame = -1;
        for (int f = 0; f < 20000 && b->levelsStarted() < 2; ++f) {
            if (f == 1) {
                clickFrame = b->script().clickFrame;
                EXPECT_EQ(b->script().win, c.win);
            }
            engine.stepFrame(1.0 / 60);
        }
        ASSERT_GT(clickFrame, 0);
        EXPECT_EQ(b->levelsStarted(), 2);
        ASSERT_EQ(b->outcomes().size(), 2u);
        EXPECT_EQ(b->outcomes()[0].end, c.gate) << c.target;
        EXPECT_GE(b->outcomes()[0].endFrame, 0);
        EXPECT_LT(b->outcomes()[0].endFrame, clickFrame);
        // The end panel's next-level button moves on after a loss as well.
        EXPECT_EQ(gg::LevelManager::Instance()->CurrentLevelTemplateName(), "RunnerLevel2");
    }
    EXPECT_TRUE(logged(log, "到达终点"));
    resetGame();
}

INSTANTIATE_TEST_SUITE_P(Targets, AutoplayOnLevel1,
                         ::testing::Values(Case{"win", "StepEnd", true}, Case{"lose-step4", "Step4", false}),
                         [](const auto& info) {
                             return std::string(info.param.win ? "Win" : "LoseAtStep4");
                         });

TEST(AutoplayTarget, ParsesNamedTargetsAndScoresAndRejectsTheRest) {
    using gg::autoplay::RunGoal;
    EXPECT_EQ(ParseAutoplayTarget("win").goal, RunGoal::Win);
    EXPECT_EQ(ParseAutoplayTarget("lose-step6").goal, RunGoal::LoseAtStep6);
    EXPECT_EQ(ParseAutoplayTarget("9").goal, RunGoal::LoseAtStep4);
    EXPECT_EQ(ParseAutoplayTarget("9").score, 9);
    EXPECT_EQ(ParseAutoplayTarget("14").goal, RunGoal::Win);
    for (const char* bad : {"", "lose", "12x", "-3", "Win"})
        EXPECT_THROW(ParseAutoplayTarget(bad), std::invalid_argument) << bad;
}

}  // namespace
