// Tween engine costs: one frame of 10,000 running tweens (float and vec3 channels, OutQuad, looping),
// budget under 1 ms; and one frame of 1,000 looping two-step sequences, as the props' sway.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/tween_engine.h"

namespace {

// Tweens reach a Prop through captured references, so it must keep its address while they run.
// That is why the benchmarks size their vectors once and never grow them.
struct Prop {
    float height = 0;
    gg::vec3 scale{1};
    std::shared_ptr<gg::LifeToken> life = std::make_shared<gg::LifeToken>();
    const std::shared_ptr<gg::LifeToken>& lifeToken() const { return life; }
};

// Runs height from its current value, read through the getter, to 1. The setter writes straight
// into the Prop.
gg::Tween bob(Prop& p, float duration) {
    return gg::Tween::ofFloat(
        gg::TweenTarget::of(p), [&p] { return p.height; }, [&p](float v) { p.height = v; }, 1, duration);
}

gg::Tween pulse(Prop& p, float duration) {
    return gg::Tween::ofVec3(
        gg::TweenTarget::of(p), [&p] { return p.scale; }, [&p](const gg::vec3& v) { p.scale = v; },
        gg::vec3(2), duration);
}

void BM_TenThousandTweens(benchmark::State& state) {
    constexpr int kCount = 10000;
    std::vector<Prop> props(kCount);
    // Declared after props, so the engine and its tweens are destroyed while the props still
    // exist.
    gg::TweenEngine engine;
    for (int i = 0; i < kCount; ++i) {
        // Durations run from 0.5 s to 1.49 s in steps of 0.01, so the loops do not all wrap on the
        // same frame.
        const float duration = 0.5f + 0.01f * static_cast<float>(i % 100);
        // Together with the parity test below, this gives four mixes: i = 0 is float Yoyo, 1 is
        // vec3 Yoyo, 2 is float Restart and 3 is vec3 Restart.
        const auto kind = i % 4 < 2 ? gg::LoopKind::Yoyo : gg::LoopKind::Restart;
        engine.play(i % 2 == 0 ? bob(props[i], duration).loops(gg::kEndless, kind)
                               : pulse(props[i], duration).loops(gg::kEndless, kind));
    }
    for (auto _ : state) {
        engine.update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(props.data());
        benchmark::ClobberMemory();
    }
    // Endless loops should keep the count at 10,000; a lower one would mean the timing covered
    // less work, so the result is rejected.
    if (engine.runningCount() != kCount) state.SkipWithError("tweens ended");
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TenThousandTweens)->Unit(benchmark::kMicrosecond);

void BM_ThousandSwaySequences(benchmark::State& state) {
    constexpr int kCount = 1000;
    std::vector<Prop> props(kCount);
    gg::TweenEngine engine;
    // Each sequence raises height to 1 in 2.5 s and brings it back to 0 in 2.5 s, so a loop lasts
    // 5 s, or 300 steps of 1/60.
    for (auto& p : props)
        engine.play(gg::Sequence()
                        .append(bob(p, 2.5f).ease(gg::Ease::Linear))
                        .append(gg::Tween::ofFloat(
                                    gg::TweenTarget::of(p), [&p] { return p.height; },
                                    [&p](float v) { p.height = v; }, 0, 2.5f)
                                    .ease(gg::Ease::Linear))
                        .loops(gg::kEndless)
                        .unscaled());
    for (auto _ : state) {
        // The scaled delta is 0, so the sequences move only because they were marked unscaled and
        // take the second argument.
        engine.update(0, 1.0f / 60);
        benchmark::DoNotOptimize(props.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ThousandSwaySequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
