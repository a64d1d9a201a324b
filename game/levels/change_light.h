// A switch-over behaviour: when its object is switched off, one light goes off and another on.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gallop {

class ChangeLight : public Behaviour {
public:
    Ref<SceneObject> light1;
    Ref<SceneObject> light2;
    void switchedOff() override;  // light1 off, light2 on
};

}  // namespace gallop
