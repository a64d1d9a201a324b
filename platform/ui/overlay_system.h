// The overlay system of a World: once per frame, at the overlay stage after the UI, it runs an overlay
// pass that calls the overlayPass hook of every shown, enabled behaviour in hierarchy order, through
// the backend (the scripted one until another is set). The runtime creates it at start.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/overlay.h"

namespace gg {

class World;
class Behaviour;
class SceneObject;
class Component;

class OverlaySystem {
public:
    explicit OverlaySystem(World& world);
    static OverlaySystem& of(World& world);

    void setBackend(std::unique_ptr<OverlayBackend> backend) { backend_ = std::move(backend); }
    OverlayBackend& backend() { return *backend_; }
    // One pass now; a backend that needs several per frame calls it again.
    void runPass();

private:
    World& world_;
    std::unique_ptr<OverlayBackend> backend_;
    std::vector<Ref<Behaviour>> hooks_;  // kept between passes to spare the allocations
};

}  // namespace gg
