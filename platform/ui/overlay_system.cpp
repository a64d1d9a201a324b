#include "platform/ui/overlay_system.h"

#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/ui/scripted_overlay.h"

namespace gg {

OverlaySystem::OverlaySystem(World& world)
    : world_(world), backend_(std::make_unique<ScriptedOverlay>(world.service<InputState>())) {
    // After the scene and the UI have drawn, so the overlay lies above them.
    world.addSystem(FrameStage::Overlay, [this] {
        runPass();
        backend_->endFrame();
    });
}

OverlaySystem& OverlaySystem::of(World& world) {
    return world.service<OverlaySystem>();
}

void OverlaySystem::runPass() {
    const DeviceInfo& d = world_.device();
    Overlay overlay(*backend_, d.screenWidth, d.screenHeight);
    backend_->beginPass(d.screenWidth, d.screenHeight);
    // References: a hook may hide or destroy other behaviours.
    hooks_.clear();
    for (Behaviour* b : world_.overlayBehaviours()) hooks_.emplace_back(b);
    for (auto& r : hooks_) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        overlay.resetLayout();
        World::guarded("overlayPass", b, [&] { b->overlayPass(overlay); });
    }
    backend_->endPass();
}

}  // namespace gg
