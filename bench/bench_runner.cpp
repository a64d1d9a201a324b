// Runner levels in play, headless: the cost of a frame of a full level (first tap, steering, pickups,
// stage changes, finish, stairs, win) driven by the shipped level-1 script, and the cost of moving on
// to the next level (the end panel's button: destroy this level, build the next one, its first frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "game/levels/level_manager.h"
#include "game/levels/next_level.h"
#include "game/levels/ui_manager_new.h"
#include "platform/input/scripted_input.h"
#include "platform/runtime/engine.h"

using namespace gallop;

namespace {

const std::string kAssets = std::string(GG_SOURCE_DIR) + "/assets";
const std::string kScript = std::string(GG_SOURCE_DIR) + "/tests/e2e/level1_win.txt";

struct Run {
    std::filesystem::path data;
    std::unique_ptr<gg::Engine> engine;

    // `scene`: "Main" (the game as shipped), or "RunnerTest" (the level manager, the in-level panels and
    // the firework alone, from the runner tests' fixtures) to see the level's own share.
    Run(int levelNumber, bool scripted, const std::string& scene = "Main") {
        std::random_device rd;
        data = std::filesystem::temp_directory_path() / ("gg-bench-runner-" + std::to_string(rd()));
        gg::EngineOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.scene = scene;
        o.resourceRoots.push_back(std::string(GG_SOURCE_DIR) + "/tests/runner/fixtures");
        o.resourceRoots.push_back(kAssets);
        engine = std::make_unique<gg::Engine>(o);
        engine->prefs().setInt("LevelNumber", levelNumber);
        if (scripted) engine->setInput(std::make_unique<gg::ScriptedInput>(gg::ScriptedInput::load(kScript)));
        engine->start();
    }
    ~Run() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

// One iteration is one frame of level 1 in play, from the first tap to the end panel (a new run starts
// when the panel shows, outside the timing).
void runnerFrames(benchmark::State& state, const std::string& scene) {
    auto run = std::make_unique<Run>(1, true, scene);
    int64_t frames = 0;
    for (auto _ : state) {
        if (gallop::UIManagerNew::shared().winPanel &&
            gallop::UIManagerNew::shared().winPanel->activeSelf()) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<Run>(1, true, scene);
            state.ResumeTiming();
        }
        run->engine->stepFrame(1.0 / 60);
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
}
void BM_RunnerLevelFrame(benchmark::State& state) {
    runnerFrames(state, "Main");
}
void BM_RunnerLevelFrameWithoutOtherScreens(benchmark::State& state) {
    runnerFrames(state, "RunnerTest");
}
BENCHMARK(BM_RunnerLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_RunnerLevelFrameWithoutOtherScreens)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The next-level button on the end panel of level `range(0)`: its click, the end of that frame (the old
// level goes) and the next level's first frame. Cold: the next template is read and parsed first.
void BM_LoadNextLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(level, false);
        run->engine->stepFrame(1.0 / 60);
        if (warm) {
            const auto& order = run->engine->world()
                                    .findPath("LevelManager/LevelOrder")
                                    ->getComponent<gallop::LevelOrder>()
                                    ->levelOrder;
            run->engine->world().loadTemplate("LevelPrefabs/" + order[level % order.size()]);
        }
        gg::SceneObject* button = run->engine->world().findPath("InLevelUI/WinPanel/NextButton");
        state.ResumeTiming();
        button->getComponent<gallop::NextLevel>()->Click();
        run->engine->stepFrame(1.0 / 60);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadNextLevel)
    ->ArgsProduct({{1, 7}, {0, 1}})  // level 7 moves on to the longest runner level
    ->ArgNames({"from_level", "warm"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
