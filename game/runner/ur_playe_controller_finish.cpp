// The end of a run for UR_PlayeController: after the finish line the runner is pulled to the middle;
// each stair step lifts it; the gated steps compare the score and end the run in a loss, or the top
// step in a win; either way the end panel follows (3 s after a win, 6 s after a loss).
#include <algorithm>

#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/ur_playe_controller.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_display.h"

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
    FrameTheLoss();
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

void UR_PlayeController::LightStep(const SceneObject& trigger) {
    const std::string& name = trigger.name();
    const size_t cut = name.find('_');
    if (name.rfind("Trigger", 0) != 0 || cut == std::string::npos) return;
    const SceneObject* stairs = trigger.parent();
    SceneObject* block = stairs ? stairs->findChild("StepBlock" + name.substr(7, cut - 7)) : nullptr;
    MeshDisplay* mesh = block ? block->getComponent<MeshDisplay>() : nullptr;
    if (!mesh || mesh->shading == Shading::Unlit) return;
    // Unshaded and twice as saturated: the pastel step glows in its own hue.
    const Color c = mesh->colour;
    auto deepen = [](float v) { return std::max(0.0f, 1 - (1 - v) * 2); };
    mesh->colour = {deepen(c.r), deepen(c.g), deepen(c.b), c.a};
    mesh->shading = Shading::Unlit;
}

void UR_PlayeController::FrameTheLoss() {
    vec3 ahead = Obj(self, "self").forward();
    ahead.y = 0;
    _lossAhead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : vec3(0, 0, 1);
    PlaceLossCam(1.0f);
    startRoutine("IEFrameTheLoss");
}

void UR_PlayeController::PlaceLossCam(float t) {
    const vec3 at = Obj(self, "self").position();
    const vec3 side = glm::normalize(glm::cross(vec3(0, 1, 0), _lossAhead));
    // Beside the stair and a little behind: the steps climbed below, the unicorn and the gate's number
    // ahead; the gates' bars, seen end on, cover no part of the frame.
    SceneObject& cam = Obj(endCam, "endCam");
    cam.setPosition(lerp(cam.position(), at + side * 6.0f + vec3(0, 4.5f, 0) - _lossAhead * 5.0f, t));
    cam.lookAt(at + _lossAhead * 0.5f + vec3(0, 0.8f, 0));
}

Routine UR_PlayeController::IEFrameTheLoss() {
    // The runner still settles on its step after the loss: the camera follows it, softly.
    for (;;) {
        co_await nextFrame();
        PlaceLossCam(4.0f * world().time().deltaTime);
    }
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
