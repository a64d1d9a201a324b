// The World's per-frame lists: the frame list, the overlay list, the before-first-frame queue,
// deferred destructions and the systems of each stage. Private to platform/core.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/core/world.h"

namespace gg {

struct World::Impl {
    std::vector<Behaviour*> frameList;  // nulls are holes, compacted after each pass
    size_t frameHoles = 0;
    std::vector<Behaviour*> overlayList;  // switched-on behaviours with an overlay hook, any order
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::array<std::vector<std::function<void()>>, kFrameStageCount> systems;
    std::function<void(FrameStage)> stageListener;
    bool inStep = false;
    bool releaseAssetsAtEnd = false;  // releaseUnusedAssets() once this frame's destroys are done

    void runSystems(FrameStage stage);
};

}  // namespace gg
