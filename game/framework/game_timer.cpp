#include "game/framework/game_timer.h"

#include <algorithm>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"

namespace gg {

GG_REGISTER(GameTimer, Behaviour, "GameTimer") {
    t.method("SubTime", &GameTimer::SubTime);
}

int32_t GameTimer::min = 0;
int32_t GameTimer::second = 0;
bool GameTimer::cangetreward = false;

void GameTimer::ResetStatics() {
    min = 0;
    second = 0;
    cangetreward = false;
}

void GameTimer::created() {
    world().markPersistent(object());
    min = prefs().getInt(kMinKey, 0);
    second = prefs().getInt(kSecondKey, 0);
    cangetreward = false;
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
    second = decrementClamped(second);
    if (second != 0) return;
    if (min != 0) {
        min = decrementClamped(min);
        second = 59;
    } else {
        cangetreward = true;
    }
    save();
}

void GameTimer::ReSetTime() {
    min = 10;
    second = 30;
    save();
    cangetreward = false;
}

void GameTimer::save() {
    prefs().setInt(kMinKey, min);
    prefs().setInt(kSecondKey, second);
}

}  // namespace gg
