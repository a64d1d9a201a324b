#include "game/runner/fruit.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "game/runner/prop_motion_base.h"
#include "platform/core/type_registry.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

// Each switch-on builds a further set of loops on top of the ones already running.
void Fruit::switchedOn() {
    endPos = props::StartSpinAndBob(object(), offsetY, true, true);
    if (canMove) s = props::StartSway(object(), Required(moveEndPos, *this, "moveEndPos"), startPos);
}

void Fruit::destroyed() {
    killTweens(object());
}

GG_REGISTER(Fruit, Behaviour, "Fruit") {
    t.field("offsetY", &Fruit::offsetY)
        .field("canMove", &Fruit::canMove)
        .field("moveEndPos", &Fruit::moveEndPos);
}

}  // namespace gallop
