// The collision space on a runner's track: trigger gates along a straight line, crossed by one body
// at running speed. The cost of a step should follow what is near the body, not the number of gates.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/collision_space.h"

namespace {

constexpr float kSpacing = 0.2f;  // between gate centres
constexpr float kSpeed = 10.0f;   // m/s
constexpr float kStep = 1.0f / 60;
constexpr int kSteps = 3600;
const glm::vec3 kGateHalf(0.25f, 0.5f, 0.05f);  // 0.5 x 1 x 0.1 m
const glm::vec3 kBodyHalf(0.25f, 0.5f, 0.5f);   // 0.5 x 1 x 1 m
constexpr std::uint32_t kBody = 0;

gg::OrientedBox gate(int i) {
    return {{0, 0.5f, float(i) * kSpacing}, kGateHalf};
}
gg::OrientedBox bodyAt(float z) {
    return {{0, 0.5f, z}, kBodyHalf};
}

std::unique_ptr<gg::CollisionSpace> gateLine(int gates) {
    auto space = std::make_unique<gg::CollisionSpace>();
    for (int i = 0; i < gates; ++i) space->add(std::uint32_t(i + 1), gate(i), {.trigger = true});
    space->add(kBody, bodyAt(-1), {.body = true});
    return space;
}

// One minute of running: 3,600 steps of 1/60 s at 10 m/s, i.e. 600 m of gates.
void BM_CrossGates(benchmark::State& state) {
    auto space = gateLine(int(state.range(0)));
    std::vector<gg::Contact> entered, left;
    std::size_t enters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        space->setBox(kBody, bodyAt(-1));
        space->step(entered, left);
        enters = 0;
        state.ResumeTiming();
        for (int s = 1; s <= kSteps; ++s) {
            space->setBox(kBody, bodyAt(-1 + kSpeed * kStep * float(s)));
            space->step(entered, left);
            enters += entered.size();
        }
        benchmark::DoNotOptimize(enters);
    }
    state.counters["enters"] = double(enters);
    state.counters["step"] = benchmark::Counter(
        kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrossGates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Filing the gates: should grow linearly.
void BM_FileGates(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(gateLine(int(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileGates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// A 50 m ray along the line (hits the next gate) and one across it above the gates (hits nothing).
void BM_Raycast(benchmark::State& state) {
    auto space = gateLine(int(state.range(0)));
    const bool along = state.range(1) != 0;
    const float length = float(state.range(0)) * kSpacing;
    std::size_t hits = 0;
    int k = 0;
    for (auto _ : state) {
        const float z = 0.9f * length * float(k++ % 997) / 997.0f + 0.13f;
        const auto hit = along ? space->raycast({0, 0.5f, z}, {0, 0, 1}, 50)
                               : space->raycast({-25, 2, z}, {1, 0, 0.01f}, 50);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast)->ArgsProduct({{1000, 10000, 100000}, {1, 0}})->ArgNames({"gates", "along"});

}  // namespace

BENCHMARK_MAIN();
