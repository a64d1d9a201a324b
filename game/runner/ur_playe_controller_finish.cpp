// The end of a run for UR_PlayeController: after the finish line the runner is pulled to the middle;
// each stair step lifts it (the pulls, climbs and the win are shared with the dress-up controller); the gated
// steps compare the score and end the run in a loss, or the top step in a win; either way the end panel
// follows (3 s after a win, 6 s after a loss).
#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/stair_finish.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"

namespace gallop {

void UR_PlayeController::StepUp() {
    StairFinish::StepUp(*this);
}

Routine UR_PlayeController::IEMoveToMid() {
    return StairFinish::MoveToMid(*this, 4.0f);
}

Routine UR_PlayeController::IEStepUp() {
    return StairFinish::Climb(*this);
}

Routine UR_PlayeController::IETurnAround() {
    return StairFinish::TurnAround(*this);
}

void UR_PlayeController::GameOver() {
    RunSignals::RunEnded(false);
    Off(wavySpline, "wavySpline");
    Off(followCam, "followCam");
    Off(u4Cam, "u4Cam");
    On(endCam, "endCam");
    On(u1Tears, "u1Tears");
    On(u2Tears, "u2Tears");
    On(u3Tears, "u3Tears");
    On(u4Tears, "u4Tears");
    RequiredOn<BoxCollider>(Obj(self, "self"), "BoxCollider (the runner's)").setEnabled(false);
    callLater("Dead", 2.0f);
    callLater("TurnAround", 0.5f);
    callLater("ShowWinPanel", 6.0f);
}

void UR_PlayeController::TurnAround() {
    startRoutine("IETurnAround");
}

void UR_PlayeController::Dead() {
    Anim().setBool("isDead", true);
}

void UR_PlayeController::GameWin() {
    StairFinish::Win(*this);
}

void UR_PlayeController::ShowWinPanel() {
    Required(UIManagerNew::shared().winPanel, *this, "UIManagerNew::winPanel").setActive(true);
    SendToGlobalEffect(world(), "StopFireworkEff");
}

}  // namespace gallop
