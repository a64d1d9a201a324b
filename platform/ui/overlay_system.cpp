#include "platform/ui/overlay_system.h"

#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/ui/scripted_overlay.h"

namespace gg {

OverlaySystem::OverlaySystem(World& world)
    : world_(world), backend_(std::make_unique<ScriptedOverlay>(world.service<InputState>())) {
    // After the UI's draw list (Render order 0), so the overlay lies above it.
    world.addSystem(FramePhase::Render, 100, [this] {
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
    for (SceneObject* root : world_.roots()) collect(*root);
    for (auto& r : hooks_) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        overlay.resetLayout();
        World::guarded("overlayPass", b, [&] { b->overlayPass(overlay); });
    }
    backend_->endPass();
}

// Shown objects in hierarchy order, each object's behaviours in component order.
void OverlaySystem::collect(SceneObject& o) {
    if (!o.isShown()) return;
    for (auto& c : o.components())
        if (!c->isDestroyed() && isBehaviour(*c)) hooks_.emplace_back(static_cast<Behaviour*>(c.get()));
    for (int i = 0; i < o.childCount(); ++i) collect(*o.child(i));
}

// Once per class: a dynamic_cast for every component of the scene each frame was the pass's cost.
bool OverlaySystem::isBehaviour(const Component& c) {
    const std::type_info* type = &typeid(c);
    auto it = behaviourTypes_.find(type);
    if (it == behaviourTypes_.end())
        it = behaviourTypes_.emplace(type, dynamic_cast<const Behaviour*>(&c)).first;
    return it->second;
}

}  // namespace gg
