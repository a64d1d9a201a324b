// LBehaviour: the framework's behaviour base, with two per-object helpers: run an action only once,
// and run an action every so many seconds of game time when polled each frame.
#pragma once
#include <functional>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class LBehaviour : public Behaviour {
public:
    // Runs `onceAction` (when given) on the first call on this object only.
    void OnceDo(const std::function<void()>& onceAction);
    // Call once per frame: counts the frame's game-time step down and, once the countdown is below 0,
    // rearms it with `interval` and runs `timerDoAction` (when given). The countdown starts at 0, so
    // the first call fires; every TimerDo call on one object shares it.
    void TimerDo(float interval, const std::function<void()>& timerDoAction);

    bool onceDid = false;
    float _intervalDoTimer = 0;
};

}  // namespace gallop
