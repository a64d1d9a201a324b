// Costs of the framework core: a pool look-up over busy objects (a linear scan), loading the shipped
// string table, saving and reading back a local XML file of 163 entries, and a frame of many pending
// object delays.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/framework/delay_extend.h"
#include "game/framework/game_entry_base.h"
#include "game/framework/object_pool_manager.h"
#include "game/framework/xml_extend.h"
#include "game/framework/zub_kit.h"
#include "platform/runtime/engine.h"

using namespace gallop;

namespace {

namespace fs = std::filesystem;

// An engine on a scratch data folder, with a resource root holding one poolable template.
struct BenchEngine {
    fs::path scratch = fs::temp_directory_path() / ("gg-bench-framework-" + std::to_string(::getpid()));
    std::unique_ptr<gg::Engine> engine;
    BenchEngine() {
        fs::create_directories(scratch / "res/Prefabs");
        std::ofstream(scratch / "res/Prefabs/BenchSpark.json")
            << R"({"name": "Spark", "components": [{"type": "ObjectBase"}]})";
        gg::EngineOptions o;
        o.headless = true;
        o.language = "en";
        o.dataDir = (scratch / "data").string();
        o.resourceRoots = {(scratch / "res").string(), std::string(GG_SOURCE_DIR) + "/assets"};
        engine = std::make_unique<gg::Engine>(o);
    }
    ~BenchEngine() {
        engine.reset();
        fs::remove_all(scratch);
    }
    gg::World& world() { return engine->world(); }
};

// GetEffect when `busy` objects are shown and one free object sits at the end of the list.
void BM_PoolGetEffectScan(benchmark::State& state) {
    BenchEngine b;
    gg::SceneObject& host = b.world().createObject("Pool");
    host.setActive(false);
    auto& pool = host.addComponent<gallop::ObjectPoolManager>();
    pool.templateList.push_back({"Prefabs/BenchSpark", b.world().loadTemplate("Prefabs/BenchSpark")});
    host.setActive(true);
    const int busy = static_cast<int>(state.range(0));
    for (int i = 0; i < busy; ++i) pool.GetEffect(0).Show(gg::vec3(0), -1, 0);
    gallop::ObjectBase& last = pool.GetEffect(0);
    last.object().setActive(false);
    for (auto _ : state) benchmark::DoNotOptimize(&pool.GetEffect(0));
    state.SetComplexityN(busy);
}
BENCHMARK(BM_PoolGetEffectScan)->RangeMultiplier(8)->Range(8, 512)->Complexity(benchmark::oN);

void BM_LoadStringTable(benchmark::State& state) {
    BenchEngine b;
    gallop::GameEntryBase entry;
    for (auto _ : state) entry.LoadStringXml();
}
BENCHMARK(BM_LoadStringTable)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadLocalXml(benchmark::State& state) {
    BenchEngine b;
    for (auto _ : state) {
        pugi::xml_document doc;
        auto weapons =
            gallop::XmlExtend::GetXmlNodeList(doc, "<Weapons/>", "Weapons", gallop::XmlPathType::Content)
                .parent();
        for (int i = 0; i < 163; ++i) {
            auto w = gallop::XmlExtend::CreateXmlElement(weapons, doc, "Weapon");
            gallop::XmlExtend::XeSetAttribute(w, "id", i);
            gallop::XmlExtend::XeSetAttribute(w, "price", i * 30);
            gallop::XmlExtend::AddTo(w, weapons);
        }
        gallop::XmlExtend::SaveToLocal(doc, "Weapon");
        pugi::xml_document back;
        benchmark::DoNotOptimize(
            gallop::XmlExtend::GetXmlNodeList(back, "Weapon", "Weapons", gallop::XmlPathType::Local).count());
    }
}
BENCHMARK(BM_SaveAndLoadLocalXml)->Unit(benchmark::kMicrosecond);

// One frame of `n` objects whose single delays are all counting down.
void BM_FrameOfPendingDelays(benchmark::State& state) {
    BenchEngine b;
    const int n = static_cast<int>(state.range(0));
    std::vector<gg::Behaviour*> owners;
    for (int i = 0; i < n; ++i)
        owners.push_back(&b.world().createObject("D").addComponent<gallop::LBehaviour>());
    for (gg::Behaviour* o : owners) gallop::DelayExtend::Delay(o, 1e9f, [] {});
    b.engine->stepFrame(1.0 / 60);
    for (auto _ : state) b.engine->stepFrame(1.0 / 60);
    state.SetComplexityN(n);
}
BENCHMARK(BM_FrameOfPendingDelays)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
