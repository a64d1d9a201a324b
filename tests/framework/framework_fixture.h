// The base of the framework tests: a gg::Engine on a fresh temporary data folder, reading a per-test
// resource root first, then this folder's fixtures, then the repository's assets. Every test starts
// and ends with the framework's class-wide state reset.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "game/framework/game_entry_base.h"
#include "game/framework/game_timer.h"
#include "game/framework/l_manager.h"
#include "game/framework/string_class.h"
#include "game/framework/zub_kit.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"

namespace gg::testing {

// A fresh temporary folder, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::random_device rd;
        path =
            std::filesystem::temp_directory_path() / ("gg-fw-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
};

inline void resetFrameworkStatics() {
    GameEntryBase::ResetStatics();
    LManager::ResetStatics();
    StringClass::ResetStatics();
    ZubKit::ResetStatics();
    GameTimer::ResetStatics();
}

inline const std::string kFixtureRoot = std::string(GG_SOURCE_DIR) + "/tests/framework/fixtures";
inline const std::string kAssetRoot = std::string(GG_SOURCE_DIR) + "/assets";

class FrameworkTest : public ::testing::Test {
protected:
    TempFolder data;       // the persistent data folder
    TempFolder resources;  // a resource root of this test, searched first
    std::unique_ptr<Engine> engine;

    void SetUp() override { resetFrameworkStatics(); }
    void TearDown() override {
        engine.reset();
        resetFrameworkStatics();
    }

    EngineOptions options(const std::string& language = "en") const {
        EngineOptions o;
        o.headless = true;
        o.dataDir = data.str();
        o.language = language;
        o.resourceRoots = {resources.str(), kFixtureRoot, kAssetRoot};
        return o;
    }
    // An engine with no scene loaded yet.
    Engine& start(const EngineOptions& o) {
        engine.reset();
        engine = std::make_unique<Engine>(o);
        return *engine;
    }
    Engine& start(const std::string& language = "en") { return start(options(language)); }
    // An engine that has loaded `scene`.
    Engine& startScene(const std::string& scene, const std::string& language = "en") {
        EngineOptions o = options(language);
        o.scene = scene;
        start(o);
        engine->start();
        return *engine;
    }

    World& world() { return engine->world(); }
    void frames(int n, double step = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->stepFrame(step);
    }
    void writeResource(const std::string& path, const std::string& text) {
        const auto file = resources.path / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

}  // namespace gg::testing
