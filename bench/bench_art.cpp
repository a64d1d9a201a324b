// Costs of the pictures painted in code: each icon, coin spin frame, shop item and switch picture
// painted afresh at the size the screens ask for, all of them in one go, and a picture handed out
// again by the art cache (what every screen but the first pays).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/economy/shop_item_art.h"
#include "game/services/icon_art.h"
#include "game/services/vibrator_btn_art.h"
#include "platform/core/world.h"

using namespace gallop;

namespace {

void BM_PaintIcon(benchmark::State& state) {
    const Icon icon = static_cast<Icon>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(IconArt::Paint(icon, 96));
    state.SetLabel(std::string(IconArt::Name(icon)) + "@96");
}
BENCHMARK(BM_PaintIcon)->DenseRange(0, static_cast<int>(Icon::Rate))->Unit(benchmark::kMicrosecond);

void BM_PaintCoinSpin(benchmark::State& state) {
    const int frame = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(IconArt::PaintCoinSpin(frame, 64));
}
BENCHMARK(BM_PaintCoinSpin)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);  // 3..7 repeat 0..2

void BM_PaintShopItem(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Zub::ShopItemArt::Paint(id, 96));
    state.SetLabel(std::string(Zub::ShopItemArt::DesignName(id)) + "@96");
}
BENCHMARK(BM_PaintShopItem)->DenseRange(0, Zub::ShopItemArt::kDesignCount - 1)->Unit(benchmark::kMicrosecond);

void BM_PaintPhone(benchmark::State& state) {
    const bool on = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(VibratorBtnArt::PaintPhone(on, 96));
}
BENCHMARK(BM_PaintPhone)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Every icon at 96, the spin's eight frames at 64, every shop item at 96 and both phones at 96.
void BM_PaintAllArt(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i <= static_cast<int>(Icon::Rate); ++i)
            benchmark::DoNotOptimize(IconArt::Paint(static_cast<Icon>(i), 96));
        for (int f = 0; f < IconArt::kCoinSpinFrames; ++f)
            benchmark::DoNotOptimize(IconArt::PaintCoinSpin(f, 64));
        for (int id = 0; id < Zub::ShopItemArt::kDesignCount; ++id)
            benchmark::DoNotOptimize(Zub::ShopItemArt::Paint(id, 96));
        for (bool on : {true, false}) benchmark::DoNotOptimize(VibratorBtnArt::PaintPhone(on, 96));
    }
}
BENCHMARK(BM_PaintAllArt)->Unit(benchmark::kMicrosecond);

// A picture the World already has: a look-up.
void BM_CachedIcon(benchmark::State& state) {
    gg::World world;
    IconArt::Draw(Icon::Gift, 96);
    for (auto _ : state) benchmark::DoNotOptimize(IconArt::Draw(Icon::Gift, 96));
}
BENCHMARK(BM_CachedIcon);

// A picture the process painted for an earlier World: the new World's own texture of its pixels.
void BM_IconInANewWorld(benchmark::State& state) {
    IconArt::Draw(Icon::Gift, 96);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<gg::World>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(IconArt::Draw(Icon::Gift, 96));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IconInANewWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
