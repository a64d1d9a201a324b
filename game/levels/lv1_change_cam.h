// A switch-over behaviour on the opening camera: when that camera is switched off (the first tap),
// the follow camera goes on, so the view passes to it.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gallop {

class LV1_ChangeCam : public Behaviour {
public:
    Ref<SceneObject> followCam;
    void switchedOff() override;  // followCam on, then logs "切换相机成功"
};

}  // namespace gallop
