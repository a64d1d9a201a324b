// The companions of UR_Lv2_PlayeController. Each waits beside the track under a demand cloud and joins
// when the runner touches it once its condition object is gone. Companions 1 and 2 disarm the slit
// beside them at once, run to their spot, lie down and unroll a carpet over it; companion 3 joins the
// companion group and keeps closing in on its place in it, one step per routine running for it.
#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

UR_Lv2_PlayeController::SlitCompanion UR_Lv2_PlayeController::Companion(int number) {
    if (number == 1)
        return {retinueUnicorn1,
                ru1FollowCondition,
                demandCloud1,
                retinuePos1,
                slit1,
                lavaBoiling1,
                carpet1,
                carpetSkin1,
                executionNum1,
                "1",
                "IERetinue1ToTargetPos"};
    return {retinueUnicorn2,
            ru2FollowCondition,
            demandCloud2,
            retinuePos2,
            slit2,
            lavaBoiling2,
            carpet2,
            carpetSkin2,
            executionNum2,
            "2",
            "IERetinue2ToTargetPos"};
}

void UR_Lv2_PlayeController::TurnCompanion(SceneObject& unicorn) {
    play(tweenRotateBy(unicorn, vec3(0, kCompanionTurn, 0), 1.0f));
}

void UR_Lv2_PlayeController::JoinAtSlit(int number) {
    SlitCompanion c = Companion(number);
    if (Obj(c.condition, "ru" + c.n + "FollowCondition").isShown()) return;
    Off(c.demandCloud, "demandCloud" + c.n);
    RequiredOn<BoxCollider>(Obj(c.slit, "slit" + c.n), "BoxCollider").setEnabled(false);
    SceneObject& unicorn = Obj(c.unicorn, "retinueUnicorn" + c.n);
    RequiredOn<Animator>(unicorn, "Animator").setBool("isRun", true);
    if (c.executionNum == 1) {
        TurnCompanion(unicorn);
        startRoutine(c.routine);
        c.executionNum = 2;
    }
}

void UR_Lv2_PlayeController::JoinGroup() {
    if (Obj(ru3FollowCondition, "ru3FollowCondition").isShown()) return;
    SceneObject& unicorn = Obj(retinueUnicorn3, "retinueUnicorn3");
    RequiredOn<Animator>(unicorn, "Animator").setBool("isRun", true);
    unicorn.setParent(&Obj(retinueParent, "retinueParent"), true);
    if (executionNum3 == 1) {
        TurnCompanion(unicorn);
        Off(demandCloud3, "demandCloud3");
        executionNum3 = 2;
    }
    // Every qualifying touch adds a run of its own, so the companion closes in faster each time.
    startRoutine("IERetinue3ToTargetPos");
}

Routine UR_Lv2_PlayeController::IERetinue1ToTargetPos() {
    return CompanionToSpot(1);
}
Routine UR_Lv2_PlayeController::IERetinue2ToTargetPos() {
    return CompanionToSpot(2);
}

Routine UR_Lv2_PlayeController::CompanionToSpot(int number) {
    for (;;) {
        SlitCompanion c = Companion(number);
        SceneObject& unicorn = Obj(c.unicorn, "retinueUnicorn" + c.n);
        const vec3 spot = Obj(c.spot, "retinuePos" + c.n).position();
        unicorn.setPosition(
            moveTowards(unicorn.position(), spot, 2.0f * retinueSpeed * world().time().deltaTime));
        if (nearlyEqual(unicorn.position(), spot)) {
            RequiredOn<Animator>(unicorn, "Animator").setBool("isLay", true);
            On(c.carpet, "carpet" + c.n);
            Off(c.lava, "lavaBoiling" + c.n);
            BlendShapeDisplay& skin = Required(c.carpetSkin, *this, "carpetSkin" + c.n);
            // The tween dies with the carpet's display, so the pointer never outlives it.
            BlendShapeDisplay* s = &skin;
            play(tweenFloat(
                skin, [s] { return s->weight(0); }, [s](float w) { s->setWeight(0, w); }, 0.0f,
                kCarpetUnrollTime));
            stopRoutine(c.routine);
        }
        co_await nextFrame();
    }
}

// It never stops: the companion keeps following its place, which moves with the group.
Routine UR_Lv2_PlayeController::IERetinue3ToTargetPos() {
    for (;;) {
        SceneObject& unicorn = Obj(retinueUnicorn3, "retinueUnicorn3");
        const vec3 spot = Obj(retinuePos3, "retinuePos3").position();
        unicorn.setPosition(moveTowards(unicorn.position(), spot, retinueSpeed * world().time().deltaTime));
        co_await nextFrame();
    }
}

}  // namespace gallop
