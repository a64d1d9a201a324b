// Frame cost of the engine core: per-frame hooks, waiting routines and template instantiation.
#include <benchmark/benchmark.h>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace {

class Turner : public gg::Behaviour {
public:
    // Reads the world's clock and changes the object's rotation, giving each hook a small piece of
    // real work to compare with the empty one of Idle.
    void everyFrame() override { object().turnBy({0, world().time().deltaTime, 0}, false); }
};
GG_REGISTER(Turner, gg::Behaviour, "BenchTurner") {}

class Idle : public gg::Behaviour {
public:
    void everyFrame() override {}
};
GG_REGISTER(Idle, gg::Behaviour, "BenchIdle") {}

class Waiter : public gg::Behaviour {
public:
    gg::Routine Wait() {
        // At 1/60 s a step, one wait lasts about 60,000 steps, so the routine is nearly always
        // asleep. The endless loop keeps it from ever finishing.
        for (;;) co_await gg::seconds(1000.0);
    }
};
GG_REGISTER(Waiter, gg::Behaviour, "BenchWaiter") {}

// Holds a plain value and an object reference, the two kinds of field that the instantiation
// benchmark fills from its template.
class Marker : public gg::Behaviour {
public:
    int value = 0;
    gg::Ref<gg::SceneObject> other;
};
// These field names must match the keys "value" and "other" in the template text built below.
GG_REGISTER(Marker, gg::Behaviour, "BenchMarker") {
    t.field("value", &Marker::value).field("other", &Marker::other);
}

class Assets : public gg::AssetSource {
public:
    std::string text;
    // Ignores the path, so any name, such as "Big", yields the text set by the benchmark.
    std::optional<std::string> readText(std::string_view) override { return text; }
    std::optional<std::vector<unsigned char>> readBytes(std::string_view,
                                                        const std::vector<std::string>&) override {
        return std::nullopt;
    }
};

void TurningBehaviours(benchmark::State& state) {
    gg::World world;
    for (int i = 0; i < state.range(0); ++i) world.createObject("T").addComponent<Turner>();
    // One untimed step first, so work done only on the first frame stays out of the measurement.
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
    state.SetLabel("per frame");
}
BENCHMARK(TurningBehaviours)->Arg(10000)->Unit(benchmark::kMillisecond);

// The frame loop's own share: the same count of behaviours with an empty per-frame hook.
void IdleBehaviours(benchmark::State& state) {
    gg::World world;
    for (int i = 0; i < state.range(0); ++i) world.createObject("I").addComponent<Idle>();
    world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
}
BENCHMARK(IdleBehaviours)->Arg(10000)->Unit(benchmark::kMillisecond);

void WaitingRoutines(benchmark::State& state) {
    gg::World world;
    auto& o = world.createObject("W");
    for (int i = 0; i < state.range(0); ++i) {
        // Every routine gets its own Waiter, but all of them sit on a single object.
        auto& w = o.addComponent<Waiter>();
        w.startRoutine("Wait", w.Wait());
    }
    for (auto _ : state) world.step(1.0 / 60);
    // Reports how many routines the world still holds at the end, a check that they were really
    // waiting.
    state.counters["routines"] = static_cast<double>(world.routineCount());
}
BENCHMARK(WaitingRoutines)->Arg(10000)->Unit(benchmark::kMillisecond);

void InstantiateTemplate(benchmark::State& state) {
    // 1,000 objects: a root with 999 children, each with a behaviour that refers to its neighbour.
    std::string children;
    for (int i = 1; i < 1000; ++i) {
        if (!children.empty()) children += ",";
        // Each child refers to the one before it, C3 to C2 for example; C1 has no earlier
        // neighbour and refers to itself.
        children += R"({"name": "C)" + std::to_string(i) + R"(", "position": [0, 0, )" + std::to_string(i) +
                    R"(], "components": [{"type": "BenchMarker", "fields": {"value": )" + std::to_string(i) +
                    R"(, "other": {"ref": "C)" + std::to_string(i == 1 ? 1 : i - 1) + R"("}}}]})";
    }
    // Declared before the world, which is given a pointer to it, so it is destroyed after the
    // world.
    Assets assets;
    assets.text = R"({"name": "Root", "children": [)" + children + "]}";
    gg::World world;
    world.setAssets(&assets);
    // Loaded once outside the loop, after the assets are set, so reading the template is not
    // timed.
    auto tpl = world.loadTemplate("Big");
    for (auto _ : state) {
        auto& copy = world.instantiate(tpl);
        state.PauseTiming();
        // Removes the copy with the clock paused; otherwise every iteration would leave another
        // 1,000 objects in the world. No step runs in this loop, so the removal cannot be left to
        // a later frame.
        world.destroyNow(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
