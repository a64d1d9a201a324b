#include "platform/render/render_scene.h"

#include "platform/core/world.h"
#include "platform/render/particle_system.h"

namespace gg {

RenderScene::RenderScene(World& world) : world_(world) {
    // After followers and animation have placed the emitters for this frame.
    world.addSystem(FrameStage::Particles, [this] { stepParticles(); });
}

RenderScene& RenderScene::of(World& world) {
    return world.service<RenderScene>();
}

void RenderScene::stepParticles() {
    const float dt = world_.time().deltaTime;
    for (auto& r : particleSystems_.items())
        if (r->isActiveAndEnabled()) r->advance(dt);
}

}  // namespace gg
