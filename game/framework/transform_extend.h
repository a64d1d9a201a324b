// TransformExtend: clearing the children of a scene object, at the end of the frame or at once.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"

namespace gallop {

class TransformExtend {
public:
    // Asks for every child's destruction at the end of the frame. Returns `parent`; throws for none.
    static SceneObject* ClearChild(SceneObject* parent);
    // Destroys the children at once, first child first, until none is left. Returns `parent`.
    static SceneObject* ClearChildImmediate(SceneObject* parent);
};

}  // namespace gallop
