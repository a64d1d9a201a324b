#include <gtest/gtest.h>

#include "game/autoplay/autoplay_bot.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"
#include "tests/e2e/runner_planning.h"
#include "tests/e2e/runner_run.h"

using namespace gallop;

namespace {

using namespace gg::testing;

struct Case {
    OrderedLevel level;
    RunGoal goal;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const OrderedLevel& l : ShippedRunnerLevels())
        for (RunGoal g : {RunGoal::Win, RunGoal::LoseAtStep2, RunGoal::LoseAtStep4, RunGoal::LoseAtStep6})
            out.push_back({l, g});
    return out;
}

std::string rootNameOf(const std::string& templateName) {
    MainRun probe(1);
    return probe.world().loadTemplate("LevelPrefabs/" + templateName)->roots[0].name;
}

class RunnerLevels : public ::testing::TestWithParam<Case> {};

// Plans the run from the level's pickups and lets the autoplay bot play it from the first tap to the
// end panel, steering in a closed loop; then the bot presses the next-level button. The run must touch
// exactly the planned pickups (the log) and end at the planned stair, at the frame the steering's own
// arithmetic foretells.
TEST_P(RunnerLevels, TheBotPlaysTheLevelToItsEndAndOnToTheNextLevel) {
    const Case& c = GetParam();
    RunnerLevelData data;
    {
        MainRun reader(c.level.levelNumber);
        data = ReadRunnerLevel(gallop::LevelManager::Instance()->CurrentLevel()->object());
    }
    const RunPlan plan = PlanRun(data, c.goal);
    const RunScript script = ScriptRun(data, plan);
    const std::string nextRoot = rootNameOf(c.level.nextTemplate);

    gg::LogCapture log;
    AutoplayTarget target;
    target.goal = c.goal;
    MainRun run(c.level.levelNumber, std::make_unique<AutoplayBot>(target));
    gg::Ref<gallop::UR_PlayeController> pc =
        run.world().findByTag("Player")
            ? run.world().findByTag("Player")->getComponent<gallop::UR_PlayeController>()
            : nullptr;
    ASSERT_TRUE(pc);
    int endFrame = -1, panelFrame = -1, stoppedAt = -1;
    float stopDistance = 0;
    for (int f = 0; f <= script.clickFrame + 30; ++f) {
        run.frame();
        if (pc && endFrame < 0 && script.win && pc->winCam->activeSelf()) endFrame = f;
        if (pc && stoppedAt < 0 && !pc->self->getComponent<gg::BoxCollider>()->enabled()) {
            stoppedAt = f;
            stopDistance = pc->fatherFollow->getComponent<gallop::PathFollower>()->distance;
        }
        if (panelFrame < 0 && gallop::UIManagerNew::shared().winPanel &&
            gallop::UIManagerNew::shared().winPanel->activeSelf())
            panelFrame = f;
    }
    EXPECT_EQ(RunnerLines(log), ExpectedRunLog(data, plan));
    EXPECT_EQ(ExpectedRunLog(data, plan), script.expectedLog);
    EXPECT_EQ(log.texts(gg::LogLevel::Error), std::vector<std::string>{});
    if (script.win) {
        EXPECT_EQ(stoppedAt, -1);
        ASSERT_GE(endFrame, 0);
        EXPECT_EQ(panelFrame - endFrame, 180);
    } else {
        ASSERT_GE(stoppedAt, 0);
        // Stopped as the runner reached the gate.
        EXPECT_NEAR(stopDistance, data.steps.at(GateOf(c.goal)) - data.stepHalfDepth - data.runnerHalfDepth,
                    0.3f);
        EXPECT_EQ(panelFrame - stoppedAt, 360);
    }
    EXPECT_NEAR(panelFrame, script.panelFrame, 2);
    // The next-level button stored the next number and put the next level in place of this one.
    EXPECT_EQ(run.engine().prefs().getInt("LevelNumber", 0), c.level.levelNumber + 1);
    ASSERT_NE(gallop::LevelManager::Instance()->CurrentLevel(), nullptr);
    EXPECT_EQ(gallop::LevelManager::Instance()->CurrentLevel()->object().name(), nextRoot);
    EXPECT_EQ(run.world().findPath("LevelManager/Levels")->childCount(), 1);
    EXPECT_FALSE(gallop::UIManagerNew::shared().winPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Shipped, RunnerLevels, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string goal = GoalName(info.param.goal);
    std::string name = info.param.level.templateName + "_";
    for (char ch : goal)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
});

}  // namespace
