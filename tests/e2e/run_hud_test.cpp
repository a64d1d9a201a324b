#include "game/levels/run_hud.h"

#include <gtest/gtest.h>

#include "game/autoplay/autoplay_bot.h"
#include "game/levels/camera_clearance.h"
#include "game/levels/level_manager.h"
#include "game/levels/run_feedback.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/ui/ui_text.h"
#include "tests/e2e/runner_run.h"

namespace {

using namespace gg::testing;

// Level 1 played to a loss at the first gate (the bot eats mushrooms and mud on the way): the HUD shows
// only while the run is on, the score it shows is the run's, the bar fills from the start to the finish
// line, every pickup pops, and each hazard flashes red and shakes the camera, which ends up where it
// would have been.
TEST(RunHud, TheRunShowsItsScoreProgressAndHazards) {
    gg::autoplay::AutoplayTarget target;
    target.goal = gg::autoplay::RunGoal::LoseAtStep2;
    MainRun run(1, std::make_unique<gg::autoplay::AutoplayBot>(target));
    gg::World& w = run.world();
    auto* hud = w.findPath("InLevelUI/RunHud")->getComponent<gg::RunHud>();
    auto* feedback = w.findPath("InLevelUI/RunHud")->getComponent<gg::RunFeedback>();
    auto* pc = w.findByTag("Player")->getComponent<gg::UR_PlayeController>();
    gg::SceneObject* content = w.findPath("InLevelUI/RunHud/Content");
    gg::SceneObject* followCam = pc->followCam.get();
    ASSERT_TRUE(hud && feedback && pc && content && followCam);
    const gg::vec3 camAtRest = followCam->localPosition();

    int lastScore = 0, scoreBefore = 0, hazards = 0, flashed = 0, pops = 0;
    float lastProgress = 0;
    bool sawRun = false;
    auto panel = [] { return gg::UIManagerNew::winPanel && gg::UIManagerNew::winPanel->activeSelf(); };
    for (int f = 0; f < 3000 && !panel(); ++f) {
        run.frame();
        if (content->activeSelf() && pc->totalCount == scoreBefore) {
            sawRun = true;
            // The HUD reads the score in the frame's hooks, before the frame's contacts.
            EXPECT_EQ(w.findPath("InLevelUI/RunHud/Content/Score/Text")->getComponent<gg::UiText>()->text,
                      std::to_string(scoreBefore) + " / 12");
            EXPECT_GE(hud->progress(), lastProgress);
            lastProgress = hud->progress();
        }
        if (gg::UIManagerNew::startArea && gg::UIManagerNew::startArea->activeSelf()) {
            EXPECT_FALSE(content->activeSelf()) << "the HUD shows over the start screen";
        }
        scoreBefore = pc->totalCount;
        if (pc->totalCount != lastScore) {
            ++pops;
            if (pc->totalCount < lastScore) {
                ++hazards;
                if (feedback->flashAlpha() > 0 && feedback->shaking()) ++flashed;
            }
            lastScore = pc->totalCount;
        }
    }
    ASSERT_TRUE(panel());
    EXPECT_TRUE(sawRun);
    EXPECT_FALSE(content->activeSelf()) << "the HUD stays over the end panel";
    EXPECT_GT(lastProgress, 0.99f);
    EXPECT_GT(pops, 5);
    EXPECT_GT(hazards, 0) << "the plan ate no mushroom: the test shows nothing";
    EXPECT_EQ(flashed, hazards);
    EXPECT_FALSE(feedback->shaking());
    const gg::vec3 camNow = followCam->localPosition();
    EXPECT_NEAR(camNow.x, camAtRest.x, 1e-4f);
    // Nothing of the shake is left: the camera is where its rest place and the clearance put it.
    const auto* clearance = followCam->getComponent<gg::CameraClearance>();
    EXPECT_NEAR(camNow.y, camAtRest.y + (clearance ? clearance->offset() : 0.0f), 1e-4f);
    EXPECT_NEAR(camNow.z, camAtRest.z, 1e-4f);
}

}  // namespace
