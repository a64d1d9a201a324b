// The base of the coin, gift and daily sign-in tests: an Engine on a data folder that lives for the
// whole test (so a test can close the game and start it again, with the wall clock where it likes),
// a resource root of the test's own for small scenes, then the repository's assets. Class-wide state
// starts and ends clean.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/economy/add_gold_tween.h"
#include "game/economy/coin_manager.h"
#include "game/economy/gift_manager.h"
#include "game/economy/text_extend.h"
#include "game/framework/game_entry_base.h"
#include "game/framework/l_manager.h"
#include "game/framework/string_class.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_driver.h"
#include "tests/support/temp_folder.h"

using namespace gallop;

namespace gg::testing {

class EconomyTest : public ::testing::Test {
protected:
    test::TempFolder res;
    test::GameHarness game;
    Engine* engine = nullptr;
    LogCapture log;

    void SetUp() override {
        game.addResourceRoot(res.path().string());
        game.options().language = "en";
        start();
    }
    void TearDown() override { game.shutDown(); }

    // A new game on the same data folder, its wall clock set to `clock`.
    Engine& start(const std::string& clock = "2026-03-01 10:00:00") {
        game.options().clock = clock;
        engine = &game.boot();
        return *engine;
    }
    World& world() { return engine->world(); }
    PrefStore& store() { return engine->prefs(); }
    void loadScene(const std::string& objects) { gg::test::loadTestScene(world(), res, scenes_, objects); }
    void frames(int n, double step = 1.0 / 60) { gg::test::stepFrames(*engine, n, step); }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    SceneObject& at(const std::string& path) { return gg::test::objectAt(world(), path); }
    template <class T>
    T& comp(const std::string& path) {
        return gg::test::componentAt<T>(world(), path);
    }

private:
    int scenes_ = 0;
};

}  // namespace gg::testing
