// A switch-over behaviour: when its object is switched off it swaps two lights and turns the follow
// camera on (an opening camera with its own lighting).
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gallop {

class Ondisable : public Behaviour {
public:
    Ref<SceneObject> light1;
    Ref<SceneObject> light2;
    Ref<SceneObject> followCam;
    void switchedOff() override;  // light1 off, light2 on, followCam on
};

}  // namespace gallop
