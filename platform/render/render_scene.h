// The render side of a World's scene: every camera, light and display registers here when it is
// created, so that each frame's drawing and the camera rule walk short lists instead of the whole
// scene. It also steps the particle systems once per frame, after the routines and delayed calls,
// on scaled game time. Destroyed components drop out by themselves (the lists hold safe references).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace gg {

class World;
class Camera;
class Light;
class MeshDisplay;
class BlendShapeDisplay;
class ParticleSystem;
class LineDisplay;
class Text3D;

// Components of one kind in the order they registered; each adds itself once, from its creation hook.
template <class T>
class RenderList {
public:
    void add(T& item) {
        // Headless runs may never ask for a list's items; pruning before it grows keeps it at most
        // twice its live length, however many levels come and go.
        if (items_.size() == items_.capacity()) prune();
        items_.emplace_back(&item);
    }
    // The live items, pruning destroyed ones.
    const std::vector<Ref<T>>& items() {
        prune();
        return items_;
    }

private:
    void prune() {
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });
    }

    std::vector<Ref<T>> items_;
};

class RenderScene {
public:
    explicit RenderScene(World& world);
    static RenderScene& of(World& world);

    RenderList<Camera>& cameras() { return cameras_; }
    RenderList<Light>& lights() { return lights_; }
    RenderList<MeshDisplay>& meshes() { return meshes_; }
    RenderList<BlendShapeDisplay>& blendShapeMeshes() { return blendShapeMeshes_; }
    RenderList<ParticleSystem>& particleSystems() { return particleSystems_; }
    RenderList<LineDisplay>& lines() { return lines_; }
    RenderList<Text3D>& texts() { return texts_; }

    // Objects with this tag cast blob shadows (the game names its characters' tag); none by default.
    void setShadowCasterTag(std::string tag) { shadowCasterTag_ = std::move(tag); }
    const std::string& shadowCasterTag() const { return shadowCasterTag_; }

    // A fresh number for each camera that becomes shown: the larger, the more recent.
    uint64_t nextShownStamp() { return ++shownStamp_; }

    // Advances every shown, enabled particle system by the frame's scaled step (the frame does this).
    void stepParticles();

private:
    World& world_;
    RenderList<Camera> cameras_;
    RenderList<Light> lights_;
    RenderList<MeshDisplay> meshes_;
    RenderList<BlendShapeDisplay> blendShapeMeshes_;
    RenderList<ParticleSystem> particleSystems_;
    RenderList<LineDisplay> lines_;
    RenderList<Text3D> texts_;
    uint64_t shownStamp_ = 0;
    std::string shadowCasterTag_;
};

}  // namespace gg
