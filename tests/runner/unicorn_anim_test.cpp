/*
 * Plays the happy and slip clips on all four unicorn bodies and times, in frames, how long the
 * flag that started each clip stays set.
 */
#include <gtest/gtest.h>

#include "tests/runner/runner_fixture.h"

namespace {

using gg::testing::RunnerFixture;

class UnicornAnimTest : public RunnerFixture {};

// The happy and slip clips of every body end by clearing their own flag through their clip events.
TEST_F(UnicornAnimTest, TheHappyAndSlipClipsClearTheirFlagsWhenTheyEnd) {
    for (gg::Ref<gg::SceneObject>* body : {&pc().u1Player, &pc().u2Player, &pc().u3Player, &pc().u4Player}) {
        gg::SceneObject& b = **body;
        // Only the first body is shown when the level begins, so each one is switched on and given
        // a frame before its animator is used.
        b.setActive(true);
        frame();
        gg::Animator& a = *b.getComponent<gg::Animator>();
        a.setBool("isRun", true);
        a.setBool("isHappy", true);
        ASSERT_GT(framesUntil([&] { return a.currentStateName() == "Happy"; }, 5), 0) << b.name();
        // The flag must last more than 50 frames and be gone within 70, which tells a clip that
        // ended from a flag dropped at once.
        EXPECT_GT(framesUntil([&] { return !a.getBool("isHappy"); }, 70), 50) << b.name();
        ASSERT_GT(framesUntil([&] { return a.currentStateName() == "Run"; }, 5), 0) << b.name();
        a.setBool("isSlip", true);
        EXPECT_GT(framesUntil([&] { return !a.getBool("isSlip"); }, 60), 40) << b.name();
        EXPECT_EQ(log_.texts(gg::LogLevel::Error), std::vector<std::string>{});
    }
}

}  // namespace
