// The end of a dress-up run: past the finish line steering stops, the runner is pulled to the middle,
// the fireworks start and the companion group is handed to the princess; every stair lifts the runner
// a step; a score stair outside its band ends the run as a loss, the last stair as a win. Either way
// the end panel opens, 3 s after a win, 6 s after a loss. The runner's trigger stays on after a loss.
#include <stdexcept>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace gg {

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

void UR_Lv2_PlayeController::RaiseStepTarget(float height) {
    Obj(stepTargetPos, "stepTargetPos").setPosition(Obj(self, "self").position() + vec3(0, height, 0));
}

void UR_Lv2_PlayeController::StepUp() {
    stopRoutine("IEStepUp");
    stopRoutine("IEMoveToMid");
    RaiseStepTarget(stepHeight);
    startRoutine("IEStepUp");
}

// The last stair lifts twice as high and does not stop the pull to the middle.
void UR_Lv2_PlayeController::LastStep() {
    stopRoutine("IEStepUp");
    RaiseStepTarget(kLastStepHeight);
    startRoutine("IEStepUp");
    GameWin();
}

void UR_Lv2_PlayeController::GameWin() {
    RunSignals::RunEnded(true);
    On(wavySpline, "wavySpline");
    Off(followCam, "followCam");
    On(winCam, "winCam");
    Off(princessTears, "princessTears");
    Required(princessAnim, *this, "princessAnim").setBool("isWin", true);
    Anim().setBool("isWin", true);
    callLater("ShowWinPanel", 3.0f);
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
    Required(UIManagerNew::winPanel, *this, "UIManagerNew::winPanel").setActive(true);
}

Routine UR_Lv2_PlayeController::IEMoveToMid() {
    for (;;) {
        SceneObject& runner = Obj(self, "self");
        const vec3 mid = Obj(endPos, "endPos").position();
        runner.setPosition(moveTowards(runner.position(), mid, kMoveToMidSpeed * world().time().deltaTime));
        co_await nextFrame();
    }
}

Routine UR_Lv2_PlayeController::IEStepUp() {
    for (;;) {
        SceneObject& runner = Obj(self, "self");
        const vec3 target = Obj(stepTargetPos, "stepTargetPos").position();
        runner.setPosition(moveTowards(runner.position(), target, stepSpeed * world().time().deltaTime));
        co_await nextFrame();
    }
}

Routine UR_Lv2_PlayeController::IETurnAround() {
    for (;;) {
        SceneObject& runner = Obj(self, "self");
        const quat goal = Obj(turnAround, "turnAround").rotation();
        runner.setRotation(slerp(runner.rotation(), goal, 2.0f * world().time().deltaTime));
        co_await nextFrame();
    }
}

}  // namespace gg
