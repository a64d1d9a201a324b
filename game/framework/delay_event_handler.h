// DelayEventHandler: the single, replaceable delay of one scene object, counted down frame by frame
// on game time while the object is shown. DelayExtend::Delay adds it on demand; arming it again drops
// the pending callback.
#pragma once
#include <cstdint>
#include <functional>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

using OnTimeOverEventHandler = std::function<void()>;

class DelayEventHandler : public Behaviour {
public:
    // Replaces the pending callback and its time. A time of 0 or less never fires and silences a
    // pending delay; a missing callback never fires either.
    void Delay(float timer_, OnTimeOverEventHandler ontimerOverEvent);
    void everyFrame() override;

    OnTimeOverEventHandler onTimerOver;
    float timer = 0;
    bool start = false;

private:
    int64_t armedFrame_ = -1;  // the frame whose step had passed before the delay was armed
    double remaining_ = 0;     // `timer` in double precision
};

}  // namespace gallop
