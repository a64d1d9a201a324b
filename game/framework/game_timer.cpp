#include "game/framework/game_timer.h"

#include <algorithm>

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"

namespace gallop {

GG_REGISTER(GameTimer, Behaviour, "GameTimer") {
    t.method("SubTime", &GameTimer::SubTime);
}

void GameTimer::created() {
    world().markPersistent(object());
    shared().min = prefs().getInt(kMinKey, 0);
    shared().second = prefs().getInt(kSecondKey, 0);
    shared().cangetreward = false;
    // A first delay of 0 fires in the next pass of delayed calls, even at time scale 0.
    callRepeating("SubTime", 0, 1);
}

namespace {
// In 64 bits, so that a damaged stored value such as the smallest int does not overflow.
int32_t decrementClamped(int32_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} - 1, 0, 60));
}
}  // namespace

void GameTimer::SubTime() {
    shared().second = decrementClamped(shared().second);
    if (shared().second != 0) return;
    if (shared().min != 0) {
        shared().min = decrementClamped(shared().min);
        shared().second = 59;
    } else {
        shared().cangetreward = true;
    }
    save();
}

void GameTimer::ReSetTime() {
    shared().min = 10;
    shared().second = 30;
    save();
    shared().cangetreward = false;
}

void GameTimer::save() {
    prefs().setInt(kMinKey, shared().min);
    prefs().setInt(kSecondKey, shared().second);
}

}  // namespace gallop
