// A game engine for the level and runner tests: a fresh data folder, the repository's assets (and an
// optional fixture root searched first), the game's statics reset, and input set frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/economy/coin_manager.h"
#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "game/services/sfx_on_show.h"
#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/runtime/engine.h"

namespace gg::testing {

// Input for the next frame, queued by the test: each queued action runs on the state at sampling.
class FrameInput : public InputSource {
public:
    void sample(int64_t, InputState& state) override {
        state.beginFrame();
        for (auto& a : next_) a(state);
        next_.clear();
    }
    void then(std::function<void(InputState&)> action) { next_.push_back(std::move(action)); }
    void press(vec2 at) {
        then([at](InputState& s) {
            s.movePointer(at);
            s.pressButton(0);
        });
    }
    void move(vec2 at) {
        then([at](InputState& s) { s.movePointer(at); });
    }
    void release() {
        then([](InputState& s) { s.releaseButton(0); });
    }
    void keyDown(Key k) {
        then([k](InputState& s) { s.pressKey(k); });
    }
    void keyUp(Key k) {
        then([k](InputState& s) { s.releaseKey(k); });
    }
    void click(std::string path) {
        then([path](InputState& s) { s.clickUi(path); });
    }
    void gui(std::string caption) {
        then([caption](InputState& s) { s.pressOverlay(caption); });
    }

private:
    std::vector<std::function<void(InputState&)>> next_;
};

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("gg-levels-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline void ResetGameStatics() {
    LevelManager::ResetStatics();
    CoinManager::ResetStatics();
    SfxOnShow::ResetStatics();
    UIManagerNew::ResetStatics();
}

class GameFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60;

    // `fixtureRoot`: a folder under the source tree searched before the assets, or empty.
    void boot(const std::string& scene, const std::string& fixtureRoot = {}, int levelNumber = 0) {
        engine_.reset();  // a second boot in one test: the old game lets go of the data folder first
        ResetGameStatics();
        EngineOptions o;
        o.headless = true;
        o.dataDir = data_.path.string();
        o.scene = scene;
        if (!fixtureRoot.empty()) o.resourceRoots.push_back(std::string(GG_SOURCE_DIR) + "/" + fixtureRoot);
        o.resourceRoots.push_back(std::string(GG_SOURCE_DIR) + "/assets");
        engine_ = std::make_unique<Engine>(o);
        if (levelNumber > 0) engine_->prefs().setInt("LevelNumber", levelNumber);
        auto input = std::make_unique<FrameInput>();
        input_ = input.get();
        engine_->setInput(std::move(input));
        engine_->start();
    }
    void TearDown() override {
        engine_.reset();
        ResetGameStatics();
    }

    World& world() { return engine_->world(); }
    FrameInput& in() { return *input_; }
    void frame() { engine_->stepFrame(kStep); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Steps until the condition holds, at most `limit` frames; the frames stepped, or -1.
    int framesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (done()) return i;
        }
        return -1;
    }
    SceneObject& find(const std::string& path) {
        SceneObject* o = world().findPath(path);
        if (!o) throw std::runtime_error("test: no object at '" + path + "'");
        return *o;
    }

    TempFolder data_;
    std::unique_ptr<Engine> engine_;
    FrameInput* input_ = nullptr;
    LogCapture log_;
};

}  // namespace gg::testing
