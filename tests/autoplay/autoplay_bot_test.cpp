#include "game/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"

using namespace gallop;

namespace {

using gallop::autoplay::AutoplayBot;
using gallop::autoplay::ParseAutoplayTarget;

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

bool logged(const gg::LogCapture& log, const std::string& prefix) {
    for (const std::string& l : log.texts())
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

struct Case {
    int levelNumber;
    const char* target;
    const char* kind;
    const char* end;   // where the run must stop
    const char* next;  // the template that comes up after the end panel
    const char* name;
};

class AutoplayPlays : public ::testing::TestWithParam<Case> {};

// The bot plays a shipped level from the tap to the end panel, presses the next-level button, and the
// next level comes up and gets its own plan. The run ends where the target asks, with the planned score.
TEST_P(AutoplayPlays, ToTheTargetAndOnToTheNextLevel) {
    const Case& c = GetParam();
    TempFolder data;
    gg::LogCapture log;
    {
        gg::EngineOptions o;
        o.headless = true;
        o.dataDir = data.path.string();
        o.resourceRoots.push_back(std::string(GG_SOURCE_DIR) + "/assets");
        gg::Engine engine(o);
        engine.prefs().setInt("LevelNumber", c.levelNumber);
        auto bot = std::make_unique<AutoplayBot>(ParseAutoplayTarget(c.target));
        AutoplayBot* b = bot.get();
        engine.setInput(std::move(bot));
        engine.start();
        for (int f = 0; f < 20000 && b->levelsStarted() < 2; ++f) engine.stepFrame(1.0 / 60);
        EXPECT_EQ(b->levelsStarted(), 2);
        ASSERT_EQ(b->outcomes().size(), 2u);
        const gallop::autoplay::LevelOutcome& first = b->outcomes()[0];
        EXPECT_EQ(first.kind, c.kind);
        EXPECT_EQ(first.error, "");
        EXPECT_EQ(first.end, c.end) << c.target;
        EXPECT_EQ(first.score, first.plannedScore);
        EXPECT_GE(first.endFrame, 0);
        EXPECT_LT(first.endFrame, first.panelFrame);
        // The end panel's next-level button moves on after a loss as well.
        EXPECT_EQ(gallop::LevelManager::Instance()->CurrentLevelTemplateName(), c.next);
    }
    EXPECT_TRUE(logged(log, "到达终点"));
    EXPECT_EQ(log.texts(gg::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, AutoplayPlays,
    ::testing::Values(Case{1, "win", "runner", "StepEnd", "RunnerLevel2", "RunnerWin"},
                      Case{1, "lose-step4", "runner", "Step4", "RunnerLevel2", "RunnerLoseAtStep4"},
                      Case{3, "win", "dress-up", "StepEnd", "RunnerLevel3", "DressupWin"},
                      Case{3, "lose-mud", "dress-up", "Step6", "RunnerLevel3", "DressupLoseWithMud"},
                      // A score is the level's own: 2 on a dress-up level is the Step4 band.
                      Case{6, "2", "dress-up", "Step4", "RunnerLevel5", "DressupScoreTwo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayTarget, ParsesNamedTargetsAndScoresAndRejectsTheRest) {
    using gallop::autoplay::DressupEnd;
    using gallop::autoplay::DressupGoalOf;
    using gallop::autoplay::RunGoal;
    EXPECT_EQ(ParseAutoplayTarget("win").goal, RunGoal::Win);
    EXPECT_EQ(ParseAutoplayTarget("lose-step6").goal, RunGoal::LoseAtStep6);
    EXPECT_EQ(ParseAutoplayTarget("9").goal, RunGoal::LoseAtStep4);
    EXPECT_EQ(ParseAutoplayTarget("9").score, 9);
    EXPECT_EQ(ParseAutoplayTarget("14").goal, RunGoal::Win);
    // A loss with mud on is a Step6 loss on a runner level.
    EXPECT_EQ(ParseAutoplayTarget("lose-mud").goal, RunGoal::LoseAtStep6);
    for (const char* bad : {"", "lose", "12x", "-3", "Win", "lose-step8"})
        EXPECT_THROW(ParseAutoplayTarget(bad), std::invalid_argument) << bad;

    // On a dress-up level: the dress-up stairs' bands.
    struct Mapped {
        const char* target;
        DressupEnd end;
        bool muddy;
        int score;
    };
    for (const Mapped& m :
         {Mapped{"win", DressupEnd::Won, false, -1}, Mapped{"lose-step2", DressupEnd::Step2, false, -1},
          Mapped{"lose-step4", DressupEnd::Step4, false, -1},
          Mapped{"lose-step6", DressupEnd::Step6, false, -1}, Mapped{"lose-mud", DressupEnd::Step6, true, -1},
          Mapped{"1", DressupEnd::Step2, false, 1}, Mapped{"2", DressupEnd::Step4, false, 2},
          Mapped{"4", DressupEnd::Step6, false, 4}, Mapped{"5", DressupEnd::Won, false, 5},
          Mapped{"9", DressupEnd::Won, false, 9}}) {
        const gallop::autoplay::DressupGoal g = DressupGoalOf(ParseAutoplayTarget(m.target));
        EXPECT_EQ(g.end, m.end) << m.target;
        EXPECT_EQ(g.muddy, m.muddy) << m.target;
        EXPECT_EQ(g.score, m.score) << m.target;
    }
}

}  // namespace
