// The base of the UI layer's tests: an Engine on a fresh data folder whose first resource root is this
// test's own folder, so a test writes a small scene as JSON and loads it. Every engine is a clean
// game.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_driver.h"
#include "tests/support/temp_folder.h"

using namespace gallop;

namespace gg::testing {

class UiGameTest : public ::testing::Test {
protected:
    test::TempFolder res;
    test::GameHarness game;
    Engine* engine = nullptr;
    LogCapture log;
    int scenes_ = 0;

    void SetUp() override {
        game.addResourceRoot(res.path().string());
        game.options().model = "Pixel 7";
        engine = &game.boot();
    }
    void TearDown() override { game.shutDown(); }

    World& world() { return engine->world(); }
    InputState& in() { return world().service<InputState>(); }
    // Writes {"objects": [objects]} as a new scene (the World caches what it has read) and loads it.
    void loadScene(const std::string& objects) { gg::test::loadTestScene(world(), res, scenes_, objects); }
    void frames(int n, double step = 1.0 / 60) { gg::test::stepFrames(*engine, n, step); }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    SceneObject& at(const std::string& path) { return gg::test::objectAt(world(), path); }
    template <class T>
    T& comp(const std::string& path) {
        return gg::test::componentAt<T>(world(), path);
    }
};

// A canvas root "[UI]" with a UiRect and the panel registry, around `children` (JSON objects).
inline std::string uiRoot(const std::string& children) {
    return R"({"name": "[UI]", "components": [{"type": "Canvas"}, {"type": "UiRect"}, {"type": "UIManager"}],
               "children": [)" +
           children + "]}";
}

}  // namespace gg::testing
