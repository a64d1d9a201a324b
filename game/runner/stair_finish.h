// The end of a run that both player controllers share (UR_PlayeController, UR_Lv2_PlayeController):
// past the finish line the runner is pulled to the middle, each stair step raises the climb target
// and the runner climbs towards it, after a loss it turns around, and a win turns the cameras and the
// princess to the celebration. `C` is the controller: it has the fields self, endPos, stepTargetPos,
// stepHeight, stepSpeed, turnAround, wavySpline, followCam, winCam, princessTears and princessAnim,
// the checked look-ups Obj, On, Off and Anim, and names StairFinish a friend.
#pragma once
#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "platform/anim/animator.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace gallop {

struct StairFinish {
    // The climb target, `height` above the runner.
    template <class C>
    static void RaiseStepTarget(C& c, float height) {
        c.Obj(c.stepTargetPos, "stepTargetPos")
            .setPosition(c.Obj(c.self, "self").position() + vec3(0, height, 0));
    }

    // A stair step: the pull to the middle and the climb so far stop, the next climb starts.
    template <class C>
    static void StepUp(C& c) {
        c.stopRoutine("IEStepUp");
        c.stopRoutine("IEMoveToMid");
        RaiseStepTarget(c, c.stepHeight);
        c.startRoutine("IEStepUp");
    }

    template <class C>
    static Routine MoveToMid(C& c, float speed) {
        for (;;) {
            SceneObject& runner = c.Obj(c.self, "self");
            runner.setPosition(moveTowards(runner.position(), c.Obj(c.endPos, "endPos").position(),
                                           speed * c.world().time().deltaTime));
            co_await nextFrame();
        }
    }

    template <class C>
    static Routine Climb(C& c) {
        for (;;) {
            SceneObject& runner = c.Obj(c.self, "self");
            const vec3 target = c.Obj(c.stepTargetPos, "stepTargetPos").position();
            runner.setPosition(
                moveTowards(runner.position(), target, c.stepSpeed * c.world().time().deltaTime));
            co_await nextFrame();
        }
    }

    template <class C>
    static Routine TurnAround(C& c) {
        for (;;) {
            SceneObject& runner = c.Obj(c.self, "self");
            const quat goal = c.Obj(c.turnAround, "turnAround").rotation();
            runner.setRotation(slerp(runner.rotation(), goal, 2.0f * c.world().time().deltaTime));
            co_await nextFrame();
        }
    }

    // The top step: the run ends in a win, the track shows again, the win camera takes over, the
    // princess stops crying and both celebrate; the end panel follows 3 s later.
    template <class C>
    static void Win(C& c) {
        RunSignals::RunEnded(true);
        c.On(c.wavySpline, "wavySpline");
        c.Off(c.followCam, "followCam");
        c.On(c.winCam, "winCam");
        c.Off(c.princessTears, "princessTears");
        Required(c.princessAnim, c, "princessAnim").setBool("isWin", true);
        c.Anim().setBool("isWin", true);
        c.callLater("ShowWinPanel", 3.0f);
    }
};

}  // namespace gallop
