// The holder of the in-level panels (end panel, photo frame, flash, start prompt, start area): it finds
// them once among its own children by name and offers them to all level code through static references.
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gg {

class UIManagerNew : public Behaviour {
public:
    static inline Ref<SceneObject> winPanel;    // "WinPanel": the end-of-run panel with the next-level button
    static inline Ref<SceneObject> photoFrame;  // "PhotoFrame": the dress-up level's photo frame
    static inline Ref<SceneObject> flashLight;  // "FlashLight": the dress-up level's flash
    static inline Ref<SceneObject> startImage;  // "StartImage": the tap-to-start prompt
    static inline Ref<SceneObject> startArea;   // "StartArea": holds TapToStart

    void beforeFirstFrame() override;

    // For tests and tools: forget the panels of an earlier scene.
    static void ResetStatics();
};

}  // namespace gg
