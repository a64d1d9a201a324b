// Animator costs: one frame of a model running a looping clip, a crowd of models sharing one controller,
// and parsing a controller with its clips.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/anim/animator_state.h"
#include "platform/anim/controller_library.h"
#include "platform/core/asset_source.h"

namespace {

// Serves text straight from the source tree: "Animations/ExampleUnicorn" opens
// assets/Animations/ExampleUnicorn.json under GG_SOURCE_DIR. Callers pass the path without its
// extension.
class SourceAssets : public gg::AssetSource {
public:
    std::optional<std::string> readText(std::string_view path) override {
        std::ifstream in(std::string(GG_SOURCE_DIR) + "/assets/" + std::string(path) + ".json");
        // A file that cannot be opened gives nullopt, which stays distinct from an empty file.
        if (!in) return std::nullopt;
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view,
                                                        const std::vector<std::string>&) override {
        return std::nullopt;
    }
};

// Adds up the y values it receives, so the animator's output ends in a number the benchmarks can
// hand to DoNotOptimize.
struct CountingPose : gg::PoseSink {
    float sum = 0;
    void applyPose(std::string_view, gg::AnimProperty, const gg::vec3& v) override { sum += v.y; }
};

std::shared_ptr<const gg::ControllerData> example() {
    // Both are static so the controller is loaded through one library for the whole process. The
    // assets come first because the library is built on them, and statics are destroyed in reverse
    // order.
    static SourceAssets assets;
    static gg::ControllerLibrary library(assets);
    return library.controller("Animations/ExampleUnicorn");
}

void BM_AdvanceRunningModel(benchmark::State& state) {
    gg::AnimatorState anim(example());
    // Set before the timed loop, so the loop measures advancing only.
    anim.setBool("isRun", true);
    CountingPose pose;
    gg::NullEventSink events;
    for (auto _ : state) anim.advance(1.0f / 60, pose, events);
    benchmark::DoNotOptimize(pose.sum);
}
BENCHMARK(BM_AdvanceRunningModel);

void BM_AdvanceCrowd(benchmark::State& state) {
    auto data = example();
    // The vector is filled with copies of one state, all built on the same shared controller data.
    std::vector<gg::AnimatorState> crowd(static_cast<size_t>(state.range(0)), gg::AnimatorState(data));
    // Every third model, from index 0, gets isHappy and the rest isRun: of 1,000 models, 334 and
    // 666.
    for (size_t i = 0; i < crowd.size(); ++i) crowd[i].setBool(i % 3 ? "isRun" : "isHappy", true);
    CountingPose pose;
    gg::NullEventSink events;
    for (auto _ : state) {
        for (auto& a : crowd) a.advance(1.0f / 60, pose, events);
    }
    benchmark::DoNotOptimize(pose.sum);
    // Counts one item per model and frame, so the reported rate is model updates per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceCrowd)->Arg(1000);

void BM_ParseExampleController(benchmark::State& state) {
    SourceAssets assets;
    for (auto _ : state) {
        // A new library in each iteration keeps an earlier load from being reused; the time
        // therefore includes reading the files as well as parsing.
        gg::ControllerLibrary library(assets);
        benchmark::DoNotOptimize(library.controller("Animations/ExampleUnicorn"));
    }
}
BENCHMARK(BM_ParseExampleController);

}  // namespace

BENCHMARK_MAIN();
