// The stairs at the end of level 1, played by the bot to each end: every step the unicorn reached
// lights up and no other; after a loss the end camera stands beside the stair, outside the gates,
// with the unicorn in its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/autoplay/autoplay_bot.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_display.h"
#include "tests/e2e/runner_run.h"

namespace {

using namespace gg::testing;
using gg::autoplay::AutoplayTarget;
using gg::autoplay::RunGoal;

// Each case starts a new run of level 1 with a bot aimed at one end and steps it until the end
// panel is active. The stair blocks are then checked by their shading, and for a loss the end
// camera is measured against the runner's position and direction. The level and player are looked
// up after the run is built and belong to that run.
constexpr int kStepBlocks = 7;
constexpr float kGateHalfWidth = 2.1f;

TEST(FinishStaging, TheStepsReachedLightUpAndALossIsFramedBesideTheStair) {
    struct Case {
        RunGoal goal;
        int lit;  // StepBlock0 .. StepBlock<lit - 1>
    };
    // Losing at Step4 lights StepBlock0 to StepBlock2 and leaves 3 to 6 unlit by the run; a win
    // lights all seven.
    const Case cases[] = {{RunGoal::LoseAtStep2, 1},
                          {RunGoal::LoseAtStep4, 3},
                          {RunGoal::LoseAtStep6, 5},
                          {RunGoal::Win, kStepBlocks}};
    for (const Case& c : cases) {
        SCOPED_TRACE(gg::autoplay::GoalName(c.goal));
        AutoplayTarget target;
        target.goal = c.goal;
        MainRun run(1, std::make_unique<gg::autoplay::AutoplayBot>(target));
        gg::SceneObject& level = gg::LevelManager::Instance()->CurrentLevel()->object();
        auto* player = run.world().findByTag("Player")->getComponent<gg::UR_PlayeController>();
        ASSERT_NE(player, nullptr);
        // Declared outside the loop so that reaching 4000 afterwards tells a timeout from a shown
        // panel.
        int f = 0;
        for (; f < 4000 && !(gg::UIManagerNew::winPanel && gg::UIManagerNew::winPanel->activeSelf()); ++f)
            run.frame();
        ASSERT_LT(f, 4000) << "the end panel never showed";

        gg::SceneObject* stairs = level.findChild("Finish");
        ASSERT_NE(stairs, nullptr);
        for (int i = 0; i < kStepBlocks; ++i) {
            gg::SceneObject* block = stairs->findChild("StepBlock" + std::to_string(i));
            ASSERT_NE(block, nullptr) << i;
            // Comparing the two truths catches a reached step left dark as well as a lit one
            // beyond it.
            EXPECT_EQ(block->getComponent<gg::MeshDisplay>()->shading == gg::Shading::Unlit, i < c.lit)
                << "StepBlock" << i;
        }
        if (c.goal == RunGoal::Win) continue;

        gg::SceneObject& cam = *player->endCam;
        ASSERT_TRUE(cam.isShown());
        const gg::vec3 runner = player->self->position();
        const gg::vec3 ahead = player->self->forward();  // turned around by now: only its line counts
        // Dropping the height gives a level unit vector across the track: facing (0, 0, 1) yields
        // (1, 0, 0). Facing backwards only flips its sign, which abs() below removes.
        gg::vec3 side = glm::cross(gg::vec3(0, 1, 0), glm::normalize(gg::vec3(ahead.x, 0, ahead.z)));
        // The sideways offset must exceed 2.1 + 1 = 3.1 on either side, so 3.5 and -3.5 pass and 3
        // fails.
        EXPECT_GT(std::abs(glm::dot(cam.position() - runner, side)), kGateHalfWidth + 1)
            << "the camera stands within the gates' width, behind their bars";
        const auto* lens = cam.getComponent<gg::Camera>();
        ASSERT_NE(lens, nullptr);
        const gg::vec3 seen = lens->worldToScreen(runner + gg::vec3(0, 0.8f, 0));
        EXPECT_GT(seen.z, 0);
        // The point 0.8 above the runner's position must fall in the middle 80% of the width and
        // 60% of the height: 100 to 900 across a 1000-pixel width.
        EXPECT_GT(seen.x, 0.1f * lens->imageWidth());
        EXPECT_LT(seen.x, 0.9f * lens->imageWidth());
        EXPECT_GT(seen.y, 0.2f * lens->imageHeight());
        EXPECT_LT(seen.y, 0.8f * lens->imageHeight());
    }
}

}  // namespace
