// The vibration switch: stored value, change event, the gate on Trigger and the rate limit.
#include <gtest/gtest.h>

#include "tests/haptics/haptics_fixture.h"

namespace gg::testing {
namespace {

TEST_F(HapticsTest, TheStoredSwitchIsReadAtCreationAndWrittenBack) {
    struct Case {
        const char* name;
        // Empty means that the key is absent, which is different from a stored 0.
        std::optional<int> stored;
        bool on;
        int written;
    };
    // Only a missing key and 1 read as on. A stored 2 reads as off and is written back as 0, so
    // the stored value ends as 0 or 1.
    const Case cases[] = {{"first run", std::nullopt, true, 1},
                          {"on", 1, true, 1},
                          {"off", 0, false, 0},
                          {"any other value", 2, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPhone(30);
        // The data folder outlives the engine, so the value written in the previous round would
        // otherwise be read as this round's input. This must happen before createManager, which
        // does the reading.
        engine->prefs().deleteAll();
        if (c.stored) engine->prefs().setInt("VibratorEnable", *c.stored);
        std::vector<bool> heard;
        // Bound before the manager exists, the handler first hears the reset state, false.
        // Creation then raises the event even if the value stays the same, so "off" gives false,
        // false.
        VibratorManager::BindEvent([&](bool on) { heard.push_back(on); });
        EXPECT_EQ(heard, std::vector<bool>{false}) << "a new handler hears the state at once";
        createManager();
        EXPECT_EQ(VibratorManager::VibratorEnable(), c.on);
        EXPECT_EQ(engine->prefs().getInt("VibratorEnable", -7), c.written);
        EXPECT_EQ(heard, (std::vector<bool>{false, c.on}));
    }
}

TEST_F(HapticsTest, SwitchingOffStoresItTellsEveryHandlerAndSilencesTrigger) {
    startPhone(30);
    createManager();
    std::vector<bool> first, second;
    VibratorManager::BindEvent([&](bool on) { first.push_back(on); });
    VibratorManager::BindEvent([&](bool on) { second.push_back(on); });
    // The first handler hears true at its own binding and again when the second one binds; the
    // second hears it once.
    EXPECT_EQ(first, (std::vector<bool>{true, true})) << "binding raises the event for every handler";

    VibratorManager::Switch();
    EXPECT_FALSE(VibratorManager::VibratorEnable());
    EXPECT_EQ(engine->prefs().getInt("VibratorEnable", -7), 0);
    EXPECT_EQ(first.back(), false);
    EXPECT_EQ(second, (std::vector<bool>{true, false}));

    log.clear();
    phone->clearCalls();
    // A closed gate replaces the usual Trigger line with the off line and returns before reaching
    // the phone.
    VibratorManager::Trigger(3);
    EXPECT_EQ(log.texts(), Lines{"[VibratorManager]:VibratorEnable==False"});
    EXPECT_TRUE(phone->calls().empty());

    VibratorManager::Switch();
    VibratorManager::Trigger(3);
    EXPECT_EQ(engine->prefs().getInt("VibratorEnable", -7), 1);
    EXPECT_EQ(log.texts().back(), "[VibratorManager]:Trigger3");
}

// The reset state is off and only a manager reads the stored value, so Trigger behaves as if
// switched off and does not even look up the vibrator.
TEST_F(HapticsTest, WithoutAManagerTriggerOnlyLogs) {
    startPhone(30);
    VibratorManager::Trigger(1);
    EXPECT_EQ(log.texts(), Lines{"[VibratorManager]:VibratorEnable==False"});
    EXPECT_TRUE(phone->calls().empty());
}

TEST_F(HapticsTest, UpdateTriggerFiresOncePerIntervalOfGameTimeAndNotWhilePaused) {
    startPhone(30);
    createManager();
    // The count runs over the whole test, so the expected totals below build on each other: 4, 4,
    // then 5.
    auto triggers = [&] { return log.count("[VibratorManager]:Trigger1"); };
    // A step that adds up exactly, so the interval boundaries fall on frames.
    constexpr double kStep = 0.125;
    VibratorManager::UpdateTrigger(1, 0.5f);
    EXPECT_EQ(triggers(), 0) << "game time has not reached the interval yet";
    // Sixteen steps of 0.125 s make 2 s, with four steps to an interval, so the triggers fall on
    // steps 4, 8, 12 and 16.
    for (int i = 0; i < 16; ++i) {
        engine->stepFrame(kStep);
        VibratorManager::UpdateTrigger(1, 0.5f);
    }
    EXPECT_EQ(triggers(), 4) << "2 s of game time, one trigger per 0.5 s";

    // Forty frames are 5 s of stepped time, enough for ten triggers if the limit did not follow
    // game time.
    engine->world().time().timeScale = 0;
    for (int i = 0; i < 40; ++i) {
        engine->stepFrame(kStep);
        VibratorManager::UpdateTrigger(1, 0.5f);
    }
    EXPECT_EQ(triggers(), 4) << "paused game time triggers nothing";

    engine->world().time().timeScale = 1;
    // Four steps add exactly one interval to the game time at which the pause began.
    for (int i = 0; i < 4; ++i) {
        engine->stepFrame(kStep);
        VibratorManager::UpdateTrigger(1, 0.5f);
    }
    EXPECT_EQ(triggers(), 5);

    // At a frame rate that does not divide the interval, still at most twice a second.
    for (int i = 0; i < 600; ++i) {
        // Ten seconds hold 20 intervals of nominally 30 frames. As 1/60 is not exact in binary,
        // rounding can push a trigger to the 31st frame, and 600 / 31 still leaves 19.
        engine->stepFrame(1.0 / 60);
        VibratorManager::UpdateTrigger(1, 0.5f);
    }
    EXPECT_GE(triggers(), 5 + 19);
    EXPECT_LE(triggers(), 5 + 20);
}

}  // namespace
}  // namespace gg::testing
