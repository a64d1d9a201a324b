/*
 * Keeps the state of both helpers in the object's own fields, so separate objects never affect
 * each other.
 */
#include "game/framework/l_behaviour.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

GG_REGISTER(LBehaviour, Behaviour, "LBehaviour") {}

void LBehaviour::OnceDo(const std::function<void()>& onceAction) {
    if (onceDid) return;
    if (onceAction) onceAction();
    // Set after the action, so one that throws runs again on the next call.
    onceDid = true;
}

void LBehaviour::TimerDo(float interval, const std::function<void()>& timerDoAction) {
    _intervalDoTimer -= world().time().deltaTime;
    if (_intervalDoTimer < 0) {
        // The overshoot is dropped, not carried over: with interval 1 and steps of 0.3 the action
        // runs every fourth call, 1.2 s apart.
        _intervalDoTimer = interval;
        if (timerDoAction) timerDoAction();
    }
}

}  // namespace gallop
