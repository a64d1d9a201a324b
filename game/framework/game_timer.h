// GameTimer: a persistent minutes-and-seconds countdown kept in the preference store ("min",
// "second"). It ticks once per second of game time and raises `cangetreward` once it has run out.
// Its state is class-wide, so every GameTimer ticks the same countdown.
#pragma once
#include <cstdint>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/behaviour.h"

namespace gallop {

class GameTimer : public Behaviour {
public:
    static constexpr const char* kMinKey = "min";
    static constexpr const char* kSecondKey = "second";

    // Survives scene loads, reads the stored countdown and ticks now and then every second.
    void created() override;
    // One tick: a second less; a minute rolls over on the tick that reaches 0 seconds. The countdown is
    // stored only on a roll-over and once it has run out.
    void SubTime();
    // Restarts the countdown at 10:30 and stores it.
    static void ReSetTime();

    struct Shared {
        int32_t min = 0;
        int32_t second = 0;
        bool cangetreward = false;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

private:
    static void save();
};

}  // namespace gallop
