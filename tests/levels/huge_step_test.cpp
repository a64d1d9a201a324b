// The whole game under steps of any size: each frame returns, however far one step jumps the clock
// (every engine loop is bounded per step, not per second of game time).
#include <gtest/gtest.h>

#include "tests/levels/game_fixture.h"

namespace gg::testing {
namespace {

class HugeStepTest : public GameFixture {};

TEST_F(HugeStepTest, TheMainSceneReturnsFromEveryFrameOfAHugeStep) {
    for (double step : {1e10, 1e30, 1e300}) {
        SCOPED_TRACE(step);
        boot("Main");
        frames(2);
        in().press({540, 960});  // the run starts, so its movers, tweens and routines are going
        frame();
        in().release();
        for (int i = 0; i < 5; ++i) engine_->stepFrame(step);
        EXPECT_EQ(engine_->framesRun(), 8);
    }
}

}  // namespace
}  // namespace gg::testing
