/*
 * Two separate paths lead from a checked behaviour to a delay. Delay goes through
 * GetDelayEventHandler to the one component on the scene object, so behaviours sharing an object
 * also share its pending delay, while startDelay hands a fresh DelayEvent coroutine to the
 * behaviour itself.
 */
#include "game/framework/delay_extend.h"

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"

namespace gallop {

DelayEventHandler& DelayExtend::GetDelayEventHandler(Behaviour* behaviour) {
    if (!behaviour || behaviour->isDestroyed())
        throw KitError("GetDelayEventHandler: the behaviour is missing");
    return behaviour->object().getOrAddComponent<DelayEventHandler>();
}

Behaviour* DelayExtend::Delay(Behaviour* behaviour, float timer, OnTimeOverEventHandler onTimerOverHandler) {
    if (!behaviour || behaviour->isDestroyed()) throw KitError("Delay: the behaviour is missing");
    GetDelayEventHandler(behaviour).Delay(timer, std::move(onTimerOverHandler));
    return behaviour;
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait;
// references could dangle by then.
Routine DelayExtend::DelayEvent(float seconds, std::function<void()> delayEvent) {
    co_await gg::seconds(seconds);
    if (!delayEvent)
        throw KitError("DelayEvent: the delay of " + std::to_string(seconds) + " s has no callback");
    delayEvent();
}

void DelayExtend::startDelay(Behaviour* selfBehaviour, float seconds, std::function<void()> delayEvent) {
    if (!selfBehaviour || selfBehaviour->isDestroyed()) throw KitError("NewDelay: the behaviour is missing");
    selfBehaviour->startRoutine(kDelayEventRoutine, DelayEvent(seconds, std::move(delayEvent)));
}

}  // namespace gallop
