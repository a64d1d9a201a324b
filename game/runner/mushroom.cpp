/*
 * Starts the endless motion loops once and ends them with the object.
 */
#include "game/runner/mushroom.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "game/runner/prop_motion_base.h"
#include "platform/core/type_registry.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

void Mushroom::beforeFirstFrame() {
    endPos = props::StartSpinAndBob(object(), offsetY, true, true);
    // Needs moveEndPos only when canMove is set; a missing marker then raises an error, with the
    // spin and bob already started.
    if (canMove) s = props::StartSway(object(), Required(moveEndPos, *this, "moveEndPos"), startPos);
}

void Mushroom::destroyed() {
    // The loops have no end of their own, so they must be stopped here before their target is
    // gone.
    killTweens(object());
}

GG_REGISTER(Mushroom, Behaviour, "Mushroom") {
    t.field("offsetY", &Mushroom::offsetY)
        .field("canMove", &Mushroom::canMove)
        .field("moveEndPos", &Mushroom::moveEndPos);
}

}  // namespace gallop
