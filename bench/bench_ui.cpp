/*
 * Times a UI world in three ways: whole frames with a pointer tapping, button lookup at one point,
 * and an overlay pass over plain objects. The first two build the same panel tree and use the
 * range argument as the panel count, so their results can be compared as the UI grows. The third
 * builds its own world without a canvas. All setup is done before the timed loops.
 */
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

using namespace gg;

// A panel UI: `panels` panels of 4 rows x 5 items (an image with a button and a label child each).
struct Scene {
    World world;
    explicit Scene(int panels) {
        world.makeCurrent();
        SceneObject& root = world.createObject("[UI]");
        root.addComponent<Canvas>();
        for (int p = 0; p < panels; ++p) {
            SceneObject& panel = world.createObject("Panel", &root);
            auto& pr = panel.addComponent<UiRect>();
            pr.anchorMin = vec2(0);
            pr.anchorMax = vec2(1);
            pr.sizeDelta = vec2(-40);
            panel.addComponent<UiImage>();
            for (int i = 0; i < 20; ++i) {
                SceneObject& item = world.createObject("Item", &panel);
                auto& r = item.addComponent<UiRect>();
                r.sizeDelta = vec2(150);
                // Integer division gives the row and the remainder the column: item 7 is column 2,
                // row 1, placed at (0, -90). Steps of 180 with items 150 wide leave gaps of 30.
                // Each panel uses the same positions, so the panels' items overlap.
                r.setAnchoredPosition(vec2((i % 5) * 180 - 360, (i / 5) * 180 - 270));
                item.addComponent<UiImage>();
                item.addComponent<UiButton>();
                SceneObject& label = world.createObject("Label", &item);
                auto& lr = label.addComponent<UiRect>();
                lr.anchorMin = vec2(0);
                lr.anchorMax = vec2(1);
                lr.sizeDelta = vec2(0);
                label.addComponent<UiImage>();
            }
        }
    }
};

static void BM_FrameWithTap(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    InputState& in = s.world.service<InputState>();
    int64_t n = 0;
    for (auto _ : state) {
        in.beginFrame();
        in.movePointer(vec2(540, 960));
        // A tap takes two iterations: even counts press and odd counts release, with the pointer
        // kept at one point. The reported time is thus an average over both kinds of frame.
        if (n++ % 2 == 0)
            in.pressButton(0);
        else
            in.releaseButton(0);
        s.world.step(1.0 / 60);
    }
    state.counters["elements"] = static_cast<double>(UiSystem::of(s.world).drawList().itemCount());
}
BENCHMARK(BM_FrameWithTap)->Arg(1)->Arg(5)->Arg(25)->Unit(benchmark::kMicrosecond);

static void BM_HitTest(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::of(s.world);
    // No frame is stepped here, so the layout is run once by hand, and the loop times the lookup
    // alone.
    ui.layout();
    for (auto _ : state) benchmark::DoNotOptimize(ui.buttonAt(vec2(540, 960)));
}
BENCHMARK(BM_HitTest)->Arg(1)->Arg(25)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

#include "platform/ui/overlay_system.h"
// Adds nothing to its base, so objects can carry a component that has no work of its own.
struct Plain : gg::Behaviour {};
static void BM_OverlayPassOverScene(benchmark::State& state) {
    World world;
    world.makeCurrent();
    // Each turn makes a parent and a child, so an argument of 1000 gives 2000 objects.
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = world.createObject("Obj");
        o.addComponent<Plain>();
        world.createObject("Child", &o).addComponent<Plain>();
    }
    OverlaySystem& ov = OverlaySystem::of(world);
    // Calling the pass directly keeps the rest of a world step out of the timing.
    for (auto _ : state) ov.runPass();
}
BENCHMARK(BM_OverlayPassOverScene)->Arg(1000)->Unit(benchmark::kMicrosecond);
