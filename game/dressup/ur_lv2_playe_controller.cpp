/*
 * Turns the runner's trigger contacts into outfit changes, a score, speed changes and the outcome
 * at the stairs. The tag of the touched object picks the reaction: good pickups go through
 * PlayerUpgrad, while dirty ones and slits take a point from totalCount, which the stair gates
 * later read to let the run go on or end it. Speed belongs to the path follower on another object;
 * walls and slits change it on entry and triggerLeft restores it. beforeFirstFrame must have run
 * before any reaction that animates, since it looks up the animator.
 */
#include "game/dressup/ur_lv2_playe_controller.h"

#include <string>

#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/runner/slide_controller.h"
#include "game/services/haptic_types.h"
#include "game/services/vibrator_manager.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"

namespace gg {

// Scene references are resolved when they are used, and the field name goes along so that a failed
// lookup can say which one is missing.
SceneObject& UR_Lv2_PlayeController::Obj(const Ref<SceneObject>& ref, std::string_view field) const {
    return Required(ref, *this, field);
}

Animator& UR_Lv2_PlayeController::AnimatorOf(const Ref<SceneObject>& ref, std::string_view field) {
    return RequiredOn<Animator>(Obj(ref, field), "Animator");
}

// anim is not a registered field: it is unset until beforeFirstFrame fills it from playerUnicorn.
Animator& UR_Lv2_PlayeController::Anim() {
    return Required(anim, *this, "anim");
}

// The speed is set on fatherFollow's PathFollower, not on this object; 0 is how a wall holds the
// runner in place.
void UR_Lv2_PlayeController::SetFollowerSpeed(float speed) {
    RequiredOn<PathFollower>(Obj(fatherFollow, "fatherFollow"), "PathFollower").setSpeed(speed);
}

// Switches just the SlideController component; the object it sits on stays shown and the path
// follower keeps its speed.
void UR_Lv2_PlayeController::SetSteering(bool on) {
    RequiredOn<SlideController>(Obj(self, "self"), "SlideController").setEnabled(on);
}

// Effects ride along with the runner; the scene owns them and they are never destroyed here.
void UR_Lv2_PlayeController::SpawnEffect(const TemplateRef& effect, const Ref<SceneObject>& at,
                                         const char* effectField, const char* atField) {
    if (!effect) ThrowMissing(*this, effectField);
    // The template and the marker are both checked before instantiate, so a missing one leaves no
    // stray effect in the scene.
    const vec3 where = Obj(at, atField).position();
    SceneObject& fx = world().instantiate(effect, &Obj(self, "self"));
    fx.setPosition(where);
}

// Looks the components up once, so a missing one shows at the start of the level and not in the
// middle of a run.
void UR_Lv2_PlayeController::beforeFirstFrame() {
    anim = &AnimatorOf(playerUnicorn, "playerUnicorn");
    princessAnim = &AnimatorOf(princess, "princess");
    carpetSkin1 = &RequiredOn<BlendShapeDisplay>(Obj(carpet1, "carpet1"), "BlendShapeDisplay");
    carpetSkin2 = &RequiredOn<BlendShapeDisplay>(Obj(carpet2, "carpet2"), "BlendShapeDisplay");
}

// Releasing W restores the normal speed whatever had set the speed before (a wall, a photo stop).
void UR_Lv2_PlayeController::everyFrame() {
    const InputState& in = input();
    // Acts only in the frame the key goes down, so a wall or slit met while W is held still
    // changes the speed.
    if (in.keyWentDown(Key::W)) SetFollowerSpeed(kDebugRunSpeed);
    if (in.keyWentUp(Key::W)) SetFollowerSpeed(playerOriginalMoveSpeed);
}

// Every row whose tag matches runs, in this order; the touched object itself is left alone.
void UR_Lv2_PlayeController::triggerEntered(Collider& other) {
    const std::string& tag = other.object().tag();
    // Wings have no dirty or original counterpart, so nothing has to be hidden here.
    if (tag == "Wings") {
        On(wings, "wings");
        PlayerUpgrad();
    }
    if (tag == "Hair") {
        // No row switches originalHair back on: unlike the bow, clothes and shoes, hair has no
        // dirty pickup that undoes it.
        Off(originalHair, "originalHair");
        On(hair, "hair");
        PlayerUpgrad();
    }
    if (tag == "Bow") {
        On(bow, "bow");
        Off(dirtyBow, "dirtyBow");
        PlayerUpgrad();
    }
    if (tag == "DirtyBow") {
        Off(bow, "bow");
        On(dirtyBow, "dirtyBow");
        // Lowered before the signal, which carries the new total and the change: from 3 it sends
        // (2, -1). There is no floor, so 0 becomes -1, which also fails at Step2.
        totalCount -= 1;
        RunSignals::ScoreChanged(totalCount, -1);
    }
    if (tag == "Clothes") {
        On(clothes, "clothes");
        Off(dirtyClothes, "dirtyClothes");
        PlayerUpgrad();
    }
    // Dirty pickups bypass PlayerUpgrad, so they leave the mud, the gas and the happy animation as
    // they are.
    if (tag == "DirtyClothes") {
        Off(clothes, "clothes");
        On(dirtyClothes, "dirtyClothes");
        totalCount -= 1;
        RunSignals::ScoreChanged(totalCount, -1);
    }
    if (tag == "Shoes") {
        On(shoes, "shoes");
        Off(dirtyShoes, "dirtyShoes");
        PlayerUpgrad();
    }
    if (tag == "DirtyShoes") {
        Off(shoes, "shoes");
        On(dirtyShoes, "dirtyShoes");
        totalCount -= 1;
        RunSignals::ScoreChanged(totalCount, -1);
    }
    if (tag == "TakePhoto") TakePhoto();
    if (tag == "Wall") {
        // The runner stays stopped until triggerLeft sees the wall's trigger left, or until W is
        // pressed or released.
        SetFollowerSpeed(0);
        RunSignals::Blocked();
    }
    if (tag == "Slit") Slit();
    // Tags are compared whole, so this row does not also catch "Step2", "Step4" or "Step6", which
    // must pass their gate before stepping up.
    if (tag == "Step") StepUp();
    if (tag == "StepEnd") LastStep();
    if (tag == "FinishLine") FinishLine();
    // The score stairs work as bands: below 2 ends at Step2, 2 at Step4, 3 or 4 (or mud) at Step6.
    auto gate = [this](bool fails) {
        // Returns at once, so a failed gate neither signals GatePassed nor starts the next step
        // up.
        if (fails) return GameOver();
        RunSignals::GatePassed();
        StepUp();
    };
    if (tag == "Step2") gate(totalCount < 2);
    // Equality is enough because Step2 has already ended the run for lower totals: a total of 2
    // passes there and ends here.
    if (tag == "Step4") gate(totalCount == 2);
    if (tag == "Step6") {
        // A total of 5 passes when the mud is hidden and fails when it is shown. The mud is looked
        // up only when the total alone does not decide.
        const bool fails = totalCount == 3 || totalCount == 4 || Obj(mud, "mud").isShown();
        gate(fails);
    }
    if (tag == "RetinueUnicorn1") JoinAtSlit(1);
    if (tag == "RetinueUnicorn2") JoinAtSlit(2);
    // The first two followers each have a slit and a carpet among the registered fields; the third
    // has neither and joins by a separate method.
    if (tag == "RetinueUnicorn3") JoinGroup();
}

// Undoes only what lasts as long as the contact. The mud and gas from a slit stay on after it is
// left, until PlayerUpgrad hides them.
void UR_Lv2_PlayeController::triggerLeft(Collider& other) {
    const std::string& tag = other.object().tag();
    if (tag == "Wall") SetFollowerSpeed(playerOriginalMoveSpeed);
    if (tag == "Slit") {
        // Goes back to the normal speed, not to the one held before the slit, so a debug speed
        // from W is not resumed.
        SetFollowerSpeed(playerOriginalMoveSpeed);
        Anim().setBool("isSlip", false);
    }
}

// The shared part of each good pickup; the caller has already switched the outfit pieces. It is
// also registered by name, and each call adds a point wherever it comes from.
void UR_Lv2_PlayeController::PlayerUpgrad() {
    VibratorManager::Trigger(static_cast<int>(HapticTypes::LightImpact));
    totalCount += 1;
    Log::info("升级，当前分数为：" + std::to_string(totalCount));
    // Hiding the mud also matters for the score stairs, since Step6 fails a runner who still shows
    // it.
    Off(mud, "mud");  // a clean pickup washes the mud off
    Off(greenGasFX, "greenGasFX");
    Anim().setBool("isHappy", true);
    SpawnEffect(upgradeFX, fxPos, "upgradeFX", "fxPos");
}

// Costs a point as well as speed: entering with a total of 2 leaves 1, which ends the run at Step2
// unless a good pickup comes first.
void UR_Lv2_PlayeController::Slit() {
    totalCount -= 1;
    RunSignals::ScoreChanged(totalCount, -1);
    On(mud, "mud");
    On(greenGasFX, "greenGasFX");
    // Paired with triggerLeft, which clears the flag when the slit is left.
    Anim().setBool("isSlip", true);
    SpawnEffect(mudExplodeFX, mudExplodePos, "mudExplodeFX", "mudExplodePos");
    SetFollowerSpeed(playerSlowMoveSpeed);
}

// Ties names to members so that they can be reached by string. The strings are separate from the
// C++ names, so renaming a member does not change them, and whatever refers to a string must
// change along with it. anim, princessAnim, the carpet skins and totalCount are left out: they are
// state set while the level runs, not fields to fill in beforehand.
GG_REGISTER(UR_Lv2_PlayeController, Behaviour, "UR_Lv2_PlayeController") {
    using C = UR_Lv2_PlayeController;
    t.field("self", &C::self)
        .field("playerUnicorn", &C::playerUnicorn)
        .field("tears", &C::tears)
        .field("mud", &C::mud)
        .field("originalHair", &C::originalHair)
        .field("hair", &C::hair)
        .field("shoes", &C::shoes)
        .field("dirtyShoes", &C::dirtyShoes)
        .field("wings", &C::wings)
        .field("bow", &C::bow)
        .field("dirtyBow", &C::dirtyBow)
        .field("clothes", &C::clothes)
        .field("dirtyClothes", &C::dirtyClothes)
        .field("wavySpline", &C::wavySpline)
        .field("fatherFollow", &C::fatherFollow)
        .field("playerOriginalMoveSpeed", &C::playerOriginalMoveSpeed)
        .field("playerSlowMoveSpeed", &C::playerSlowMoveSpeed)
        .field("fxPos", &C::fxPos)
        .field("mudExplodePos", &C::mudExplodePos)
        .field("upgradeFX", &C::upgradeFX)
        .field("mudExplodeFX", &C::mudExplodeFX)
        .field("greenGasFX", &C::greenGasFX)
        .field("stepTargetPos", &C::stepTargetPos)
        .field("stepSpeed", &C::stepSpeed)
        .field("followCam", &C::followCam)
        .field("endCam", &C::endCam)
        .field("winCam", &C::winCam)
        .field("princess", &C::princess)
        .field("princessTears", &C::princessTears)
        .field("turnAround", &C::turnAround)
        .field("endPos", &C::endPos)
        .field("prop", &C::prop)
        .field("virtalRenderCam", &C::virtalRenderCam)
        .field("light1", &C::light1)
        .field("light2", &C::light2)
        .field("retinueParent", &C::retinueParent)
        .field("retinuePosition", &C::retinuePosition)
        .field("retinueSpeed", &C::retinueSpeed)
        .field("retinueUnicorn1", &C::retinueUnicorn1)
        .field("ru1FollowCondition", &C::ru1FollowCondition)
        .field("demandCloud1", &C::demandCloud1)
        .field("retinuePos1", &C::retinuePos1)
        .field("slit1", &C::slit1)
        .field("lavaBoiling1", &C::lavaBoiling1)
        .field("carpet1", &C::carpet1)
        .field("retinueUnicorn2", &C::retinueUnicorn2)
        .field("ru2FollowCondition", &C::ru2FollowCondition)
        .field("demandCloud2", &C::demandCloud2)
        .field("retinuePos2", &C::retinuePos2)
        .field("slit2", &C::slit2)
        .field("lavaBoiling2", &C::lavaBoiling2)
        .field("carpet2", &C::carpet2)
        .field("retinueUnicorn3", &C::retinueUnicorn3)
        .field("ru3FollowCondition", &C::ru3FollowCondition)
        .field("demandCloud3", &C::demandCloud3)
        .field("retinuePos3", &C::retinuePos3)
        .method("PlayerUpgrad", &C::PlayerUpgrad)
        .method("PauseWhenTakingPhoto", &C::PauseWhenTakingPhoto)
        .method("AfterTakingPhoto", &C::AfterTakingPhoto)
        .method("StepUp", &C::StepUp)
        .method("GameWin", &C::GameWin)
        .method("GameOver", &C::GameOver)
        .method("Dead", &C::Dead)
        .method("TurnAround", &C::TurnAround)
        .method("ShowWinPanel", &C::ShowWinPanel)
        .routine("IEMoveToMid", &C::IEMoveToMid)
        .routine("IEStopPhoto", &C::IEStopPhoto)
        .routine("IERetinue1ToTargetPos", &C::IERetinue1ToTargetPos)
        .routine("IERetinue2ToTargetPos", &C::IERetinue2ToTargetPos)
        .routine("IERetinue3ToTargetPos", &C::IERetinue3ToTargetPos)
        .routine("IEStepUp", &C::IEStepUp)
        .routine("IETurnAround", &C::IETurnAround);
}

}  // namespace gg
