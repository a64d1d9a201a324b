// The base of the capture tests: an Engine on fresh folders (persistent data, a resource root for the
// test's scenes, and an application data folder "<tmp>/Game/assets" beside which screenshots land),
// input queued for the next frame; every engine is a clean game.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/capture/render_capture_manager.h"
#include "game/framework/zub_kit.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/runtime/engine.h"
#include "platform/store/data_folders.h"
#include "platform/store/file_system.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_driver.h"
#include "tests/support/temp_folder.h"

using namespace gallop;

namespace gg::testing {

// Input for the frames to come: each step's actions run once, right after the edges of the last frame
// are cleared, so a queued press is seen as going down in the next frame.
class QueuedInput : public InputSource {
public:
    std::vector<std::function<void(InputState&)>> next;
    void sample(int64_t, InputState& state) override {
        state.beginFrame();
        auto actions = std::move(next);
        next.clear();
        for (auto& a : actions) a(state);
    }
};

// 32 lower-case hex digits grouped 8-4-4-4-12 with "-".
inline bool isGuid(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = s[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

class CaptureTest : public ::testing::Test {
public:
    static constexpr int kScreenWidth = 120;
    static constexpr int kScreenHeight = 200;

protected:
    test::TempFolder res, app;
    test::GameHarness game;
    const test::TempFolder& data = game.data();  // the persistent data folder
    Engine* engine = nullptr;
    QueuedInput* queued = nullptr;
    LogCapture log;
    int scenes_ = 0;

    void SetUp() override { start(); }
    void TearDown() override { game.shutDown(); }

    std::filesystem::path appData() const { return app / "Game" / "assets"; }
    EngineOptions options() const {
        EngineOptions o;
        o.headless = true;
        o.dataDir = data.path().string();
        o.resourceRoots = {res.path().string(), std::string(GG_SOURCE_DIR) + "/assets"};
        o.screenWidth = kScreenWidth;
        o.screenHeight = kScreenHeight;
        return o;
    }
    void start(const EngineOptions& o) {
        game.options() = o;
        engine = &game.boot();
        std::filesystem::create_directories(appData());
        useFolders(data.path(), appData());
        auto input = std::make_unique<QueuedInput>();
        queued = input.get();
        engine->setInput(std::move(input));
    }
    void start() { start(options()); }
    void useFolders(const std::filesystem::path& persistent, const std::filesystem::path& applicationData) {
        engine->folders() = DataFolders(persistent, applicationData);
    }

    World& world() { return engine->world(); }
    // Writes {"objects": [objects]} as a new scene and loads it.
    void loadScene(const std::string& objects) {
        const std::string name = "CaptureTest" + std::to_string(++scenes_);
        res.write("Scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
        world().loadScene(name);
    }
    void frames(int n = 1, double step = 1.0 / 60) { gg::test::stepFrames(*engine, n, step); }
    void onNextFrame(std::function<void(InputState&)> action) { queued->next.push_back(std::move(action)); }
    void tapKey(Key k) {
        onNextFrame([k](InputState& s) {
            s.pressKey(k);
            s.releaseKey(k);
        });
    }
    void pressOverlay(const std::string& caption) {
        onNextFrame([caption](InputState& s) { s.pressOverlay(caption); });
    }
    SceneObject& at(const std::string& path) { return gg::test::objectAt(world(), path); }
    template <class T>
    T& comp(const std::string& path) {
        return gg::test::componentAt<T>(world(), path);
    }
    static std::vector<std::string> fileNames(const std::filesystem::path& folder,
                                              const std::string& pattern = "*") {
        std::vector<std::string> names;
        if (!files::isFolder(folder)) return names;
        for (const auto& f : files::listFiles(folder, pattern)) names.push_back(f.filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool loggedError() const { return !log.texts(LogLevel::Error).empty(); }
};

}  // namespace gg::testing
