#include <gtest/gtest.h>

#include "game/autoplay/autoplay_bot.h"
#include "game/levels/level_manager.h"
#include "platform/audio/mix_capture_output.h"
#include "platform/media/audio_system.h"
#include "tests/e2e/runner_run.h"

namespace {

using namespace gg::testing;

struct Heard {
    int64_t frames = 0, clipped = 0;
    float peak = 0;
};

// Level 1 won by the bot, from the start screen to the next level, with the whole mix captured as the
// sound device would play it (music, every pickup, the transformations, the end jingle).
Heard PlayLevel1(gg::MixSettings settings) {
    MainRun run(1, std::make_unique<gg::autoplay::AutoplayBot>(gg::autoplay::AutoplayTarget{}));
    auto capture = std::make_unique<gg::MixCaptureOutput>(44100, settings, false);
    gg::MixCaptureOutput* heard = capture.get();
    gg::AudioSystem::of(run.world()).setOutput(std::move(capture));
    for (int f = 0; f < 4000 && gg::LevelManager::LevelNumber() == 1; ++f) run.frame();
    EXPECT_EQ(gg::LevelManager::LevelNumber(), 2);
    return {heard->framesMixed(), heard->clippedSamples(), heard->peak()};
}

TEST(MixClipping, ABotRunOfLevel1NeverReachesFullScale) {
    const Heard limited = PlayLevel1({});
    EXPECT_GT(limited.frames, 44100 * 30);  // over half a minute of sound
    EXPECT_EQ(limited.clipped, 0);
    EXPECT_LE(limited.peak, gg::MixSettings{}.ceiling + 1e-6f);
    EXPECT_GT(limited.peak, 0.1f);  // and it is not silent

    // The same run summed plainly, without headroom or limiter, clips: what the limiter is for.
    const Heard plain = PlayLevel1({1.0f, 1.0f, 0.2f, false});
    EXPECT_GT(plain.clipped, 0);
    std::cout << "level 1, bot win: " << plain.clipped << " clipped samples summed plainly, "
              << limited.clipped << " through headroom and limiter (" << limited.frames / 44100.0
              << " s, peak " << limited.peak << ")\n";
}

}  // namespace
