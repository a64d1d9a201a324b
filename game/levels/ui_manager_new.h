// The holder of the in-level panels (end panel, photo frame, flash, start prompt, start area): it finds
// them once among its own children by name and offers them to all level code through static references.
#pragma once
#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gallop {

class UIManagerNew : public Behaviour {
public:
    struct Shared {
        Ref<SceneObject> winPanel;    // "WinPanel": the end-of-run panel with the next-level button
        Ref<SceneObject> photoFrame;  // "PhotoFrame": the dress-up level's photo frame
        Ref<SceneObject> flashLight;  // "FlashLight": the dress-up level's flash
        Ref<SceneObject> startImage;  // "StartImage": the tap-to-start prompt
        Ref<SceneObject> startArea;   // "StartArea": holds TapToStart
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

    void beforeFirstFrame() override;
};

}  // namespace gallop
