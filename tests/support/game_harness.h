// One game for a test, booted as the command line boots it: a headless Engine on a data folder of
// the harness's own, reading the test's resource roots before the repository's assets. The data
// folder lives as long as the harness, so a test can close the game and start it again on the same
// saves. Every engine is a clean game: the game's class-wide state lives in the engine's World and
// goes with it, so nothing carries over from an earlier engine or test.
#pragma once
#include <memory>
#include <string>

#include "platform/runtime/engine.h"
#include "tests/support/temp_folder.h"

namespace gg::test {

class GameHarness {
public:
    GameHarness() {
        options_.headless = true;
        options_.dataDir = data_.path().string();
        options_.resourceRoots = {assetsRoot()};
    }
    ~GameHarness() { shutDown(); }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    static std::string assetsRoot() { return std::string(GG_SOURCE_DIR) + "/assets"; }

    // What the next boot uses; change it before booting.
    EngineOptions& options() { return options_; }
    // A resource root searched before those added earlier and before the assets.
    void addResourceRoot(const std::string& root) {
        options_.resourceRoots.insert(options_.resourceRoots.begin(), root);
    }

    // A new game from options() (the running one closes first), its first scene not loaded yet.
    Engine& boot() {
        shutDown();
        engine_ = std::make_unique<Engine>(options_);
        return *engine_;
    }
    // boot(), then the first scene (options().scene).
    Engine& start() {
        boot();
        engine_->start();
        return *engine_;
    }
    void shutDown() { engine_.reset(); }

    bool running() const { return engine_ != nullptr; }
    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    PrefStore& prefs() { return engine_->prefs(); }
    const TempFolder& data() const { return data_; }

    // `frames` frames of `step` seconds each.
    void step(int frames = 1, double step = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) engine_->stepFrame(step);
    }

private:
    TempFolder data_;
    EngineOptions options_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace gg::test
