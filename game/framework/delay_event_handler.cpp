#include "game/framework/delay_event_handler.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

GG_REGISTER(DelayEventHandler, Behaviour, "DelayEventHandler") {
    t.field("timer", &DelayEventHandler::timer).field("start", &DelayEventHandler::start);
}

namespace {
// The steps are summed in double precision and compared like the engine's own game time, so that a
// delay of d fires in the same frame as a delayed call of d (a float countdown of 1/60 s steps can end
// a hair above 0 and fire a frame late).
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void DelayEventHandler::Delay(float timer_, OnTimeOverEventHandler ontimerOverEvent) {
    onTimerOver = std::move(ontimerOverEvent);
    timer = timer_;
    if (timer_ > 0) start = true;
    armedFrame_ = world().time().frameCount;
    remaining_ = timer_;
}

void DelayEventHandler::everyFrame() {
    if (!start || !(timer > 0) || !onTimerOver) return;
    // Armed during this frame's hooks: this frame's step passed before the delay began.
    if (world().time().frameCount == armedFrame_) return;
    if (static_cast<float>(remaining_) != timer) remaining_ = timer;  // set from outside
    remaining_ -= world().time().deltaTime;
    timer = static_cast<float>(remaining_);
    if (remaining_ <= kTimeEpsilon) {
        timer = 0;
        start = false;
        auto callback = onTimerOver;  // the callback may arm a new delay on this object
        callback();
    }
}

}  // namespace gallop
