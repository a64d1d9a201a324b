// The base of the framework tests: the test harness's game on a fresh temporary data folder, reading a
// per-test resource root first, then this folder's fixtures, then the repository's assets. Every
// engine is a clean game.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/framework/game_entry_base.h"
#include "game/framework/game_timer.h"
#include "game/framework/l_manager.h"
#include "game/framework/string_class.h"
#include "game/framework/zub_kit.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"
#include "tests/support/game_harness.h"
#include "tests/support/temp_folder.h"

using namespace gallop;

namespace gg::testing {

inline const std::string kFixtureRoot = std::string(GG_SOURCE_DIR) + "/tests/framework/fixtures";
inline const std::string kAssetRoot = std::string(GG_SOURCE_DIR) + "/assets";

class FrameworkTest : public ::testing::Test {
protected:
    test::TempFolder resources;  // a resource root of this test, searched first
    test::GameHarness game;
    Engine* engine = nullptr;

    void TearDown() override { game.shutDown(); }

    // The persistent data folder, the same for every engine of the test.
    const std::filesystem::path& dataPath() const { return game.data().path(); }
    EngineOptions options(const std::string& language = "en") const {
        EngineOptions o;
        o.headless = true;
        o.dataDir = dataPath().string();
        o.language = language;
        o.resourceRoots = {resources.path().string(), kFixtureRoot, kAssetRoot};
        return o;
    }
    // A new game with no scene loaded yet (the running one closes first).
    Engine& start(const EngineOptions& o) {
        game.options() = o;
        engine = &game.boot();
        return *engine;
    }
    Engine& start(const std::string& language = "en") { return start(options(language)); }
    // A new game that has loaded `scene`.
    Engine& startScene(const std::string& scene, const std::string& language = "en") {
        EngineOptions o = options(language);
        o.scene = scene;
        start(o);
        engine->start();
        return *engine;
    }
    // The running game closes, as the process would end.
    void stop() { game.shutDown(); }

    World& world() { return engine->world(); }
    void frames(int n, double step = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->stepFrame(step);
    }
    void writeResource(const std::string& path, const std::string& text) {
        const auto file = resources.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

}  // namespace gg::testing
