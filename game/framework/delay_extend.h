// DelayExtend: delays on game time. Delay arms the one replaceable delay of a behaviour's scene object
// (its DelayEventHandler); NewDelay starts any number of independent one-off delays as timed routines
// of a behaviour, which end unfired when that behaviour's object is hidden or destroyed.
#pragma once
#include <functional>

#include "game/framework/delay_event_handler.h"
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace gallop {

class DelayExtend {
public:
    static constexpr const char* kDelayEventRoutine = "DelayEvent";

    // The DelayEventHandler of the behaviour's object, added when there is none. Throws for none.
    static DelayEventHandler& GetDelayEventHandler(Behaviour* behaviour);
    // Arms the object's single delay: `onTimerOverHandler` runs once `timer` seconds of game time have
    // passed while the object is shown. Returns `behaviour`; throws KitError for none.
    static Behaviour* Delay(Behaviour* behaviour, float timer, OnTimeOverEventHandler onTimerOverHandler);
    // Starts the routine "DelayEvent" on `selfBehaviour`. Refused (nothing fires) on a hidden object.
    template <class T>
    static void NewDelay(T* selfBehaviour, float seconds, std::function<void()> delayEvent);
    // Waits `seconds` of game time, then calls `delayEvent`; a missing one is an error at that moment.
    static Routine DelayEvent(float seconds, std::function<void()> delayEvent);

private:
    static void startDelay(Behaviour* selfBehaviour, float seconds, std::function<void()> delayEvent);
};

template <class T>
void DelayExtend::NewDelay(T* selfBehaviour, float seconds, std::function<void()> delayEvent) {
    static_assert(std::is_base_of_v<Behaviour, T>, "NewDelay: T must be a behaviour");
    startDelay(selfBehaviour, seconds, std::move(delayEvent));
}

}  // namespace gallop
