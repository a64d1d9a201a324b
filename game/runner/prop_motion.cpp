#include "game/runner/prop_motion.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "game/runner/prop_motion_base.h"
#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

void PropMotion::beforeFirstFrame() {
    propEndPos = props::StartSpinAndBob(object(), propOffsetY, isRotate, false);
    if (propCanMove)
        propS = props::StartSway(object(), Required(propMoveEndPos, *this, "propMoveEndPos"), propStartPos);
}

void PropMotion::triggerEntered(Collider& other) {
    if (other.object().tag() != "Player") return;
    startRoutine("IEShrink");
    callLater("SetActiveFalseProp", kHideDelay);
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(false);
}

// A fresh shrink from the current scale every frame until the prop is switched off (which ends the
// routine); only the newest tween writes, so the one before it goes.
Routine PropMotion::IEShrink() {
    TweenHandle shrink;
    for (;;) {
        shrink.kill();
        shrink = play(tweenScale(object(), vec3(0.0f), kShrinkSeconds));
        co_await nextFrame();
    }
}

void PropMotion::SetActiveFalseProp() {
    object().setActive(false);
}

void PropMotion::destroyed() {
    killTweens(object());
}

GG_REGISTER(PropMotion, Behaviour, "PropMotion") {
    t.field("propOffsetY", &PropMotion::propOffsetY)
        .field("propCanMove", &PropMotion::propCanMove)
        .field("propMoveEndPos", &PropMotion::propMoveEndPos)
        .field("isRotate", &PropMotion::isRotate)
        .method("SetActiveFalseProp", &PropMotion::SetActiveFalseProp)
        .routine("IEShrink", &PropMotion::IEShrink);
}

}  // namespace gallop
