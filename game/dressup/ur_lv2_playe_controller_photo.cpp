// The photo stop of UR_Lv2_PlayeController: the runner halts and is pulled to the middle, the photo
// camera and light come on, and a second later the game clock freezes while a flash and a photo frame
// cover the screen. The freeze counts frames, not time, so it lasts as long at any frame rate.
#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/required.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/world.h"

namespace gg {

void UR_Lv2_PlayeController::TakePhoto() {
    SetSteering(false);
    Off(followCam, "followCam");
    On(virtalRenderCam, "virtalRenderCam");
    SetFollowerSpeed(0);
    startRoutine("IEMoveToMid");
    Anim().setBool("isHappy", true);
    On(light1, "light1");
    Off(light2, "light2");
    callLater("PauseWhenTakingPhoto", kPhotoDelay);
}

namespace {
// The flash, the frame and the clock are outside the level: the level notes how to put them back, so
// leaving it mid-stop (next level, reload) never leaves the game frozen under the frame.
void SetOutside(const Behaviour& self, SceneObject& target, bool on) {
    if (LevelBehaviour* level = LevelBehaviour::Around(self.object()))
        level->SetActiveOutside(target, on);
    else
        target.setActive(on);
}
void SetTimeScale(Behaviour& self, float scale) {
    if (LevelBehaviour* level = LevelBehaviour::Around(self.object()))
        level->SetTimeScale(scale);
    else
        self.world().time().timeScale = scale;
}
}  // namespace

void UR_Lv2_PlayeController::PauseWhenTakingPhoto() {
    SetOutside(*this, Required(UIManagerNew::flashLight, *this, "UIManagerNew::flashLight"), true);
    SetOutside(*this, Required(UIManagerNew::photoFrame, *this, "UIManagerNew::photoFrame"), true);
    // Every stop counts from the start: a counter left at its end would end a later stop in its
    // first step, before the clock is frozen below, and the freeze would never be lifted.
    addTime = 1;
    startRoutine("IEStopPhoto");
    Off(prop, "prop");
    SetTimeScale(*this, 0);
}

// With the counter at 1: the flash goes at the 19th step and the stop ends at the 99th.
Routine UR_Lv2_PlayeController::IEStopPhoto() {
    for (;;) {
        if (addTime < kPhotoEndsAt) {
            addTime += 1;
            if (addTime == kFlashEndsAt)
                Required(UIManagerNew::flashLight, *this, "UIManagerNew::flashLight").setActive(false);
        }
        if (addTime == kPhotoEndsAt) {
            world().time().timeScale = 1;
            AfterTakingPhoto();
        }
        co_await nextFrame();
    }
}

// The pull to the middle goes on until the first stair.
void UR_Lv2_PlayeController::AfterTakingPhoto() {
    stopRoutine("IEStopPhoto");
    On(followCam, "followCam");
    Off(virtalRenderCam, "virtalRenderCam");
    Off(light1, "light1");
    On(light2, "light2");
    SetFollowerSpeed(playerOriginalMoveSpeed);
    SetSteering(true);
    Required(UIManagerNew::photoFrame, *this, "UIManagerNew::photoFrame").setActive(false);
}

}  // namespace gg
