/*
 * Hands the view over from the switched-off hook, so whoever turns this object off needs no
 * knowledge of the follow camera.
 */
#include "game/levels/lv1_change_cam.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace gallop {

void LV1_ChangeCam::switchedOff() {
    Required(followCam, *this, "followCam").setActive(true);
    Log::info("切换相机成功");
}

GG_REGISTER(LV1_ChangeCam, Behaviour, "LV1_ChangeCam") {
    t.field("followCam", &LV1_ChangeCam::followCam);
}

}  // namespace gallop
