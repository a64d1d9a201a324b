// Costs of the stores: cached preference reads, durable writes at both levels,
// opening a store, and text assets looked up across roots.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/store/file_system.h"
#include "platform/store/pref_store.h"
#include "platform/store/resource_store.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    // The process id keeps two runs at once apart. The benchmarks in one process share this path,
    // so each must remove its folder before the next one starts, or old files would carry over.
    fs::path path = fs::temp_directory_path() / ("gg-bench-store-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(path); }
    ~Scratch() { fs::remove_all(path); }
};

void fill(gg::PrefStore& prefs, int keys) {
    for (int i = 0; i < keys; ++i) prefs.setInt("key" + std::to_string(i), i);
}

void BM_PrefGetInt(benchmark::State& state) {
    Scratch scratch;
    gg::PrefStore prefs(scratch.path);
    fill(prefs, 200);
    // The key is among the 200 filled in, so this times a read that finds its value.
    for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("key150"));
}
BENCHMARK(BM_PrefGetInt);

void BM_PrefSetInt(benchmark::State& state) {
    Scratch scratch;
    gg::PrefStore prefs(scratch.path,
                        state.range(0) ? gg::PrefDurability::Device : gg::PrefDurability::Process);
    fill(prefs, 200);
    int coins = 0;
    // The counter rises before each write, so no iteration stores the value already held.
    for (auto _ : state) prefs.setInt("Coins", ++coins);
    state.SetLabel(state.range(0) ? "device" : "process");
}
BENCHMARK(BM_PrefSetInt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PrefSetLongString(benchmark::State& state) {
    Scratch scratch;
    gg::PrefStore prefs(scratch.path);
    const std::string shop(100 * 1024, 'x');
    for (auto _ : state) prefs.setString("ShopItems", shop);
}
BENCHMARK(BM_PrefSetLongString)->Unit(benchmark::kMicrosecond);

void BM_PrefOpen(benchmark::State& state) {
    Scratch scratch;
    {
        // The inner scope destroys this store before the timing starts, so the loop opens a folder
        // that no other store holds.
        gg::PrefStore prefs(scratch.path);
        fill(prefs, 200);
    }
    // Each pass times both construction and destruction of the store.
    for (auto _ : state) gg::PrefStore prefs(scratch.path);
}
BENCHMARK(BM_PrefOpen)->Unit(benchmark::kMicrosecond);

void BM_ResourceReadText(benchmark::State& state) {
    Scratch scratch;
    fs::create_directories(scratch.path / "installed/Xml");
    // The temporary stream closes at the end of the statement, so the whole text is written before
    // the store reads it.
    std::ofstream(scratch.path / "installed/Xml/String.xml") << std::string(4096, 'x');
    // The "extra" folder is never created; only the second root has the file.
    gg::ResourceStore store({scratch.path / "extra", scratch.path / "installed"});
    for (auto _ : state) benchmark::DoNotOptimize(store.readText("Xml/String"));
}
BENCHMARK(BM_ResourceReadText)->Unit(benchmark::kMicrosecond);

void BM_WriteAllBytes(benchmark::State& state) {
    Scratch scratch;
    const std::vector<unsigned char> bytes(64 * 1024, 7);
    // The path stays the same, so passes after the first write over an existing file.
    for (auto _ : state) gg::files::writeAllBytes(scratch.path / "shot.png", bytes);
}
BENCHMARK(BM_WriteAllBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
