// Trigger contacts through the scene: 10,000 trigger boxes (0.5 x 1 x 0.1 m) 0.2 m apart on a straight
// 2 km line as scene objects with box colliders, crossed by one body (0.5 x 1 x 1 m) at 10 m/s, one
// World frame per step of 1/60 s. Counts the enters the body's behaviour receives.
#include <benchmark/benchmark.h>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace {

class EnterCounter : public gg::Behaviour {
public:
    int entered = 0;
    void triggerEntered(gg::Collider&) override { ++entered; }
};
GG_REGISTER(EnterCounter, gg::Behaviour, "BenchEnterCounter") {}

void SceneGates(benchmark::State& state) {
    const int gates = static_cast<int>(state.range(0));
    gg::World world;
    for (int i = 0; i < gates; ++i) {
        auto& o = world.createObject("Gate");
        o.setPosition({0, 0, 0.2f * i});
        auto& c = o.addComponent<gg::BoxCollider>();
        c.isTrigger = true;
        c.size = {0.5f, 1, 0.1f};
    }
    auto& body = world.createObject("Runner");
    body.addComponent<gg::MovingBody>();
    body.addComponent<gg::BoxCollider>().size = {0.5f, 1, 1};
    auto& counter = body.addComponent<EnterCounter>();
    int frames = 0;
    for (auto _ : state) {
        body.setPosition({0, 0, 10.0f * (frames % 3600) / 60.0f});
        world.step(1.0 / 60);
        ++frames;
    }
    state.counters["enters_per_3600_frames"] =
        frames >= 3600 ? counter.entered * 3600.0 / frames : counter.entered;
    state.counters["frames"] = frames;
}
BENCHMARK(SceneGates)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
