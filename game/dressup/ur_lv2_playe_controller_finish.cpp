// The end of a dress-up run: past the finish line steering stops, the runner is pulled to the middle,
// the fireworks start and the companion group is handed to the princess; every stair lifts the runner
// a step; a score stair outside its band ends the run as a loss, the last stair as a win. Either way
// the end panel opens, 3 s after a win, 6 s after a loss. The runner's trigger stays on after a loss.
#include <stdexcept>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/stair_finish.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace gallop {

void UR_Lv2_PlayeController::FinishLine() {
    SetSteering(false);
    startRoutine("IEMoveToMid");
    SceneObject* effect = world().findByName("Global_Effect");
    if (!effect)
        throw std::runtime_error(
            "UR_Lv2_PlayeController: no shown object named \"Global_Effect\" for the fireworks");
    effect->sendMessage("PlayFireworkEff");
    SceneObject& to = Obj(princess, "princess");
    Obj(retinuePosition, "retinuePosition").setParent(&to, true);
    Obj(retinueParent, "retinueParent").setParent(&to, true);
    Log::info("到达终点");
}

void UR_Lv2_PlayeController::StepUp() {
    StairFinish::StepUp(*this);
}

// The last stair lifts twice as high and does not stop the pull to the middle.
void UR_Lv2_PlayeController::LastStep() {
    stopRoutine("IEStepUp");
    StairFinish::RaiseStepTarget(*this, kLastStepHeight);
    startRoutine("IEStepUp");
    GameWin();
}

void UR_Lv2_PlayeController::GameWin() {
    StairFinish::Win(*this);
}

// The running pulls and climbs go on; the track going off stops the follower.
void UR_Lv2_PlayeController::GameOver() {
    RunSignals::RunEnded(false);
    Off(wavySpline, "wavySpline");
    Off(followCam, "followCam");
    On(endCam, "endCam");
    callLater("Dead", 2.0f);
    callLater("TurnAround", 0.5f);
    callLater("ShowWinPanel", 6.0f);
}

void UR_Lv2_PlayeController::Dead() {
    On(tears, "tears");
    Anim().setBool("isDead", true);
}

void UR_Lv2_PlayeController::TurnAround() {
    startRoutine("IETurnAround");
}

void UR_Lv2_PlayeController::ShowWinPanel() {
    Required(UIManagerNew::shared().winPanel, *this, "UIManagerNew::winPanel").setActive(true);
}

Routine UR_Lv2_PlayeController::IEMoveToMid() {
    return StairFinish::MoveToMid(*this, kMoveToMidSpeed);
}

Routine UR_Lv2_PlayeController::IEStepUp() {
    return StairFinish::Climb(*this);
}

Routine UR_Lv2_PlayeController::IETurnAround() {
    return StairFinish::TurnAround(*this);
}

}  // namespace gallop
