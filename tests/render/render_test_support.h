// Shared pieces of the render tests: a World with a small screen whose frames draw through the null
// device, and an in-memory resource store.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/asset_source.h"
#include "platform/core/world.h"
#include "platform/render/null_render_device.h"
#include "platform/render/render_system.h"
#include "tests/support/memory_assets.h"

namespace gg::testing {

using TextAssets = MemoryAssets;  // the shared in-memory resource store

struct RenderWorld {
    World world;
    NullRenderDevice* device = nullptr;

    RenderWorld(int width = 320, int height = 480) {
        world.device().screenWidth = width;
        world.device().screenHeight = height;
        auto d = std::make_unique<NullRenderDevice>();
        device = d.get();
        RenderSystem::of(world).setDevice(std::move(d));
    }
    void step(int frames = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) world.step(dt);
    }
};

}  // namespace gg::testing
