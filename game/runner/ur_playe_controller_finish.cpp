// The end of a run for UR_PlayeController: after the finish line the runner is pulled to the middle;
// each stair step lifts it; the gated steps compare the score and end the run in a loss, or the top
// step in a win; either way the end panel follows (3 s after a win, 6 s after a loss).
#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"

namespace gg {

void UR_PlayeController::StepUp() {
    stopRoutine("IEStepUp");
    stopRoutine("IEMoveToMid");
    Obj(stepTargetPos, "stepTargetPos").setPosition(Obj(self, "self").position() + vec3(0, stepHeight, 0));
    startRoutine("IEStepUp");
}

Routine UR_PlayeController::IEMoveToMid() {
    for (;;) {
        SceneObject& runner = Obj(self, "self");
        runner.setPosition(moveTowards(runner.position(), Obj(endPos, "endPos").position(),
                                       4.0f * world().time().deltaTime));
        co_await nextFrame();
    }
}

Routine UR_PlayeController::IEStepUp() {
    for (;;) {
        SceneObject& runner = Obj(self, "self");
        const vec3 target = Obj(stepTargetPos, "stepTargetPos").position();
        runner.setPosition(moveTowards(runner.position(), target, stepSpeed * world().time().deltaTime));
        co_await nextFrame();
    }
}

Routine UR_PlayeController::IETurnAround() {
    for (;;) {
        SceneObject& runner = Obj(self, "self");
        const quat goal = Obj(turnAround, "turnAround").rotation();
        runner.setRotation(slerp(runner.rotation(), goal, 2.0f * world().time().deltaTime));
        co_await nextFrame();
    }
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
    RunSignals::RunEnded(true);
    On(wavySpline, "wavySpline");
    Off(followCam, "followCam");
    On(winCam, "winCam");
    Off(princessTears, "princessTears");
    Required(princessAnim, *this, "princessAnim").setBool("isWin", true);
    Anim().setBool("isWin", true);
    callLater("ShowWinPanel", 3.0f);
}

void UR_PlayeController::ShowWinPanel() {
    Required(UIManagerNew::winPanel, *this, "UIManagerNew::winPanel").setActive(true);
    SendToGlobalEffect(world(), "StopFireworkEff");
}

}  // namespace gg
