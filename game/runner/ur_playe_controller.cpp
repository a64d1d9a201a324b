/*
 * Turns trigger contacts into changes of score, look, speed and climb. triggerEntered picks the
 * handler by tag; Eat and Slit change totalCount and let ChangeState adjust the body before the
 * new score is announced, while steps and gates feed the climb routine or end the run. The
 * handlers share totalCount, anim, which follows the shown body, and prop with _propsToHide, which
 * carry eaten pickups to IEShrink and the delayed hide. beforeFirstFrame has to fill anim before a
 * handler uses it. Work that outlasts a call is started by name through startRoutine and
 * callLater.
 */
#include "game/runner/ur_playe_controller.h"

#include <stdexcept>
#include <string>

#include "game/levels/required.h"
#include "game/levels/run_record.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/slide_controller.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/scene_tweens.h"

namespace gg {

SceneObject& UR_PlayeController::Obj(const Ref<SceneObject>& ref, const char* field) const {
    return Required(ref, *this, field);
}

// Every body has its own Animator, so anim must be pointed at the new one when the bodies switch;
// ChangeState does this in each branch that changes the body.
Animator& UR_PlayeController::AnimatorOf(const Ref<SceneObject>& body, const char* field) {
    return RequiredOn<Animator>(Obj(body, field), "Animator");
}

Animator& UR_PlayeController::Anim() {
    return Required(anim, *this, "anim");
}

// The last call wins: the mud, its delayed restore and the debug key overwrite one another's
// speed, and nothing is stacked.
void UR_PlayeController::SetFollowerSpeed(float speed) {
    RequiredOn<PathFollower>(Obj(fatherFollow, "fatherFollow"), "PathFollower").setSpeed(speed);
}

// The position is set after the parent, so the effect ends up exactly at `at` whatever the
// re-parenting did to it, and from then on it moves with the runner.
SceneObject& UR_PlayeController::SpawnEffect(const TemplateRef& effect, SceneObject& at, const char* field) {
    if (!effect) ThrowMissing(*this, field);
    SceneObject& fx = world().instantiate(effect);
    fx.setParent(&Obj(self, "self"), true);
    fx.setPosition(at.position());
    return fx;
}

// The receiver is looked up by name on each call and not kept. When it is not found this throws,
// so the caller's remaining lines do not run.
void UR_PlayeController::SendToGlobalEffect(World& world, const char* method) {
    SceneObject* effect = world.findByName("Global_Effect");
    if (!effect)
        throw std::runtime_error(std::string("no shown object named \"Global_Effect\" to send ") + method);
    effect->sendMessage(method);
}

void UR_PlayeController::beforeFirstFrame() {
    anim = &AnimatorOf(u1Player, "u1Player");
    princessAnim = &AnimatorOf(princess, "princess");
}

void UR_PlayeController::everyFrame() {
    const InputState& in = input();
    if (in.keyWentDown(Key::Q)) ShowWinPanel();
    // The speed is written only on the press and on the release, so a mud contact or a due restore
    // in between replaces it while W is still held.
    if (in.keyWentDown(Key::W)) SetFollowerSpeed(kDebugRunSpeed);
    if (in.keyWentUp(Key::W)) SetFollowerSpeed(playerOriginalMoveSpeed);
}

void UR_PlayeController::triggerEntered(Collider& other) {
    SceneObject& hit = other.object();
    const std::string& tag = hit.tag();
    if (tag == "Fruit") Eat(hit, +1, fruitFX, nullptr, "吃到水果，分数为：");
    if (tag == "Mushroom") Eat(hit, -1, mushroomFX, &unlikeFX, "吃到毒蘑菇，分数为：");
    if (tag == "Slit") Slit();
    if (tag == "Step") {
        StepUp();
        LightStep(hit);
    }
    // The top step sets its own target 0.4 above the runner instead of using StepUp's stepHeight:
    // from a height of 3.0 the climb aims at 3.4. The old climb is stopped first so that only one
    // moves the runner. The same tag is tested again at the end of this method, where the win
    // follows.
    if (tag == "StepEnd") {
        LightStep(hit);
        stopRoutine("IEStepUp");
        SceneObject& target = Obj(stepTargetPos, "stepTargetPos");
        target.setPosition(Obj(self, "self").position() + vec3(0, 0.4f, 0));
        startRoutine("IEStepUp");
    }
    if (tag == "FinishLine") FinishLine();
    // The gates read the score as it is at the contact.
    auto gate = [this, &hit](bool passes) {
        if (!passes) return GameOver();
        RunSignals::GatePassed();
        StepUp();
        LightStep(hit);
    };
    // 7 loses here and 8 passes, so the runner needs at least the second body's score.
    if (tag == "Step2") gate(totalCount > 7);
    // Only 8 and 9 lose. A score of 5 would pass this test too, so it relies on the Step2 gate
    // having stopped everything below 8.
    if (tag == "Step4") gate(totalCount != 8 && totalCount != 9);
    // 12 passes when u4Mud is off and loses when it is shown. The mud is looked up only if the
    // score is neither 10 nor 11.
    if (tag == "Step6") gate(totalCount != 10 && totalCount != 11 && !Shown(u4Mud, "u4Mud"));
    if (tag == "StepEnd") GameWin();
}

// Fruit (+1) and mushroom (-1): the score changes and the look follows, the pickup can no longer be
// touched, the effect rides along with the runner, and the pickup shrinks and is hidden 0.76 s after
// its own contact.
void UR_PlayeController::Eat(SceneObject& pickup, int change, const TemplateRef& effect,
                             const TemplateRef* second, const char* logText) {
    totalCount += change;
    // ChangeState must run before the signal because it also holds the score at its lower limit: a
    // mushroom at -1 gives -2, ChangeState sets it back to -1, and the signal reports a score of
    // -1 with a change of -1.
    ChangeState();
    RunSignals::ScoreChanged(totalCount, change);
    if (auto* box = pickup.getComponent<BoxCollider>()) box->setEnabled(false);
    SceneObject& at = Obj(fxPos, "fxPos");
    SpawnEffect(effect, at, change > 0 ? "fruitFX" : "mushroomFX");
    if (second) SpawnEffect(*second, at, "unlikeFX");
    // Set before the routine is started, since IEShrink takes its target from prop when it begins.
    prop = &pickup;
    _propsToHide.emplace_back(&pickup);
    startRoutine("IEShrink");
    callLater("SetActiveFalseProp", kPropHideDelay);
    Log::info(logText + std::to_string(totalCount));
}

// The delayed calls carry no argument, so each one hides the oldest pickup still waiting: every
// pickup is scheduled with the same delay, and calls due together run in the order they were made.
void UR_PlayeController::SetActiveFalseProp() {
    // prop is only the fallback for a call that finds the queue empty. With two pickups eaten
    // within 0.76 s, prop already names the second while the first is still due.
    Ref<SceneObject> target = prop;
    if (!_propsToHide.empty()) {
        target = _propsToHide.front();
        _propsToHide.pop_front();
    }
    if (SceneObject* o = target.get()) o->setActive(false);
}

Routine UR_PlayeController::IEShrink() {
    // Copied so that the next pickup, which overwrites prop, does not redirect a shrink already
    // under way.
    const Ref<SceneObject> target = prop;
    TweenHandle shrink;
    // A fresh tween from the current scale each frame; only the newest one writes, so the older one goes.
    while (SceneObject* o = target.get()) {
        // The delayed hide is what ends this loop: each new tween begins again with the full
        // kPropShrinkTime, so the scale keeps closing in on zero.
        if (!o->isShown()) break;
        shrink.kill();
        shrink = play(tweenScale(*o, vec3(0.0f), kPropShrinkTime));
        co_await nextFrame();
    }
}

void UR_PlayeController::Slit() {
    totalCount -= 1;
    // Runs before the mud is put on, so the splash lands on the body that matches the new score: a
    // slit at 8 gives 7, ChangeState brings u1Player back, and u1Mud is the one switched on.
    ChangeState();
    RunSignals::ScoreChanged(totalCount, -1);
    struct Body {
        const Ref<SceneObject>& body;
        const Ref<SceneObject>& mud;
        const char* bodyField;
        const char* mudField;
    };
    const Body bodies[] = {{u1Player, u1Mud, "u1Player", "u1Mud"},
                           {u2Player, u2Mud, "u2Player", "u2Mud"},
                           {u3Player, u3Mud, "u3Player", "u3Mud"},
                           {u4Player, u4Mud, "u4Player", "u4Mud"}};
    for (const Body& b : bodies) {
        if (!Shown(b.body, b.bodyField)) continue;
        On(b.mud, b.mudField);
        StepOnTheMud();
    }
    SpawnEffect(mudExplodeFX, Obj(mudExplodePos, "mudExplodePos"), "mudExplodeFX");
    Log::info("踩到泥巴，分数为：" + std::to_string(totalCount));
}

// Only the speed is restored by the delayed call. The green gas stays until ChangeState reaches an
// upgrade, and "isSlip" is cleared separately by UnicornAnim::OffSlip.
void UR_PlayeController::StepOnTheMud() {
    Anim().setBool("isSlip", true);
    On(greenGasFX, "greenGasFX");
    SetFollowerSpeed(playerOnMudMoveSpeed);
    callLater("RestoreOriginalSpeed", kMudSlowTime);
}

// Earlier restores are not cancelled: a second slit soon after the first is cut short by the first's.
void UR_PlayeController::RestoreOriginalSpeed() {
    SetFollowerSpeed(playerOriginalMoveSpeed);
}

void UR_PlayeController::FinishLine() {
    // Steering goes off before the pull begins, so a drag cannot work against IEMoveToMid. That
    // routine has no end of its own and runs until StepUp stops it.
    RequiredOn<SlideController>(Obj(self, "self"), "SlideController").setEnabled(false);
    startRoutine("IEMoveToMid");
    SendToGlobalEffect(world(), "PlayFireworkEff");
    Log::info("到达终点");
}

// The names given to methods and routines here are the strings used with callLater, startRoutine
// and stopRoutine, so both sides must be renamed together. princessAnim is not listed because
// beforeFirstFrame fills it from princess; stepHeight is not listed either and starts from its
// header value.
GG_REGISTER(UR_PlayeController, Behaviour, "UR_PlayeController") {
    t.field("fatherFollow", &UR_PlayeController::fatherFollow)
        .field("wavySpline", &UR_PlayeController::wavySpline)
        .field("playerOriginalMoveSpeed", &UR_PlayeController::playerOriginalMoveSpeed)
        .field("playerOnMudMoveSpeed", &UR_PlayeController::playerOnMudMoveSpeed)
        .field("u1Player", &UR_PlayeController::u1Player)
        .field("u1InitialMud", &UR_PlayeController::u1InitialMud)
        .field("u1Mud", &UR_PlayeController::u1Mud)
        .field("u1Horn", &UR_PlayeController::u1Horn)
        .field("u1Wings", &UR_PlayeController::u1Wings)
        .field("u2Player", &UR_PlayeController::u2Player)
        .field("u2Mud", &UR_PlayeController::u2Mud)
        .field("u3Player", &UR_PlayeController::u3Player)
        .field("u3Mud", &UR_PlayeController::u3Mud)
        .field("u4Cam", &UR_PlayeController::u4Cam)
        .field("u4Player", &UR_PlayeController::u4Player)
        .field("u4Mud", &UR_PlayeController::u4Mud)
        .field("u4SecondTail", &UR_PlayeController::u4SecondTail)
        .field("u4ThirdTail", &UR_PlayeController::u4ThirdTail)
        .field("fxPos", &UR_PlayeController::fxPos)
        .field("mudExplodePos", &UR_PlayeController::mudExplodePos)
        .field("self", &UR_PlayeController::self)
        .field("upgradeFX", &UR_PlayeController::upgradeFX)
        .field("greenGasFX", &UR_PlayeController::greenGasFX)
        .field("fruitFX", &UR_PlayeController::fruitFX)
        .field("mushroomFX", &UR_PlayeController::mushroomFX)
        .field("mudExplodeFX", &UR_PlayeController::mudExplodeFX)
        .field("unlikeFX", &UR_PlayeController::unlikeFX)
        .field("stepTargetPos", &UR_PlayeController::stepTargetPos)
        .field("stepSpeed", &UR_PlayeController::stepSpeed)
        .field("followCam", &UR_PlayeController::followCam)
        .field("endCam", &UR_PlayeController::endCam)
        .field("winCam", &UR_PlayeController::winCam)
        .field("princess", &UR_PlayeController::princess)
        .field("princessTears", &UR_PlayeController::princessTears)
        .field("turnAround", &UR_PlayeController::turnAround)
        .field("endPos", &UR_PlayeController::endPos)
        .field("winPanel", &UR_PlayeController::winPanel)
        .field("u1Tears", &UR_PlayeController::u1Tears)
        .field("u2Tears", &UR_PlayeController::u2Tears)
        .field("u3Tears", &UR_PlayeController::u3Tears)
        .field("u4Tears", &UR_PlayeController::u4Tears)
        .method("SetActiveFalseProp", &UR_PlayeController::SetActiveFalseProp)
        .method("StepOnTheMud", &UR_PlayeController::StepOnTheMud)
        .method("RestoreOriginalSpeed", &UR_PlayeController::RestoreOriginalSpeed)
        .method("ChangeState", &UR_PlayeController::ChangeState)
        .method("PlayUpgradFX", &UR_PlayeController::PlayUpgradFX)
        .method("StepUp", &UR_PlayeController::StepUp)
        .method("GameOver", &UR_PlayeController::GameOver)
        .method("GameWin", &UR_PlayeController::GameWin)
        .method("Dead", &UR_PlayeController::Dead)
        .method("TurnAround", &UR_PlayeController::TurnAround)
        .method("ShowWinPanel", &UR_PlayeController::ShowWinPanel)
        .routine("IEShrink", &UR_PlayeController::IEShrink)
        .routine("IEMoveToMid", &UR_PlayeController::IEMoveToMid)
        .routine("IEStepUp", &UR_PlayeController::IEStepUp)
        .routine("IEFrameTheLoss", &UR_PlayeController::IEFrameTheLoss)
        .routine("IETurnAround", &UR_PlayeController::IETurnAround);
}

}  // namespace gg
