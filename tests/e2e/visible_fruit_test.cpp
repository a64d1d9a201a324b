#include <gtest/gtest.h>

#include "game/autoplay/autoplay_bot.h"
#include "game/levels/level_manager.h"
#include "tests/e2e/runner_run.h"

namespace {

using namespace gg::testing;

// A first-time player who steers only for the fruit the screen shows wins level 1: the level can be
// read from the screen.
TEST(VisibleFruit, SteeringForTheFruitInViewWinsLevel1) {
    auto bot =
        std::make_unique<gg::autoplay::AutoplayBot>(gg::autoplay::ParseAutoplayTarget("visible-fruit"));
    gg::autoplay::AutoplayBot* player = bot.get();
    MainRun run(1, std::move(bot));
    for (int f = 0; f < 4000 && gg::LevelManager::LevelNumber() == 1; ++f) run.frame();
    ASSERT_FALSE(player->outcomes().empty());
    const gg::autoplay::LevelOutcome& out = player->outcomes().front();
    EXPECT_EQ(out.end, "StepEnd") << "stopped at " << out.end << " with a score of " << out.score;
    EXPECT_GE(out.score, 12);
}

}  // namespace
