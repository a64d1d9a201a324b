// One day of the seven-day sign-in row: its position, its state and its reward (50 coins more a day).
#pragma once
#include <cstdint>

#include "game/framework/game_namespace.h"

namespace gallop {

enum class DailyRewradState : int32_t { Lock = 0, Got = 1, ToGet = 2 };

struct DailyClass {
    int32_t index = 0;
    DailyRewradState state = DailyRewradState::Lock;

    int32_t Reward() const { return 50 * index + 50; }
};

}  // namespace gallop
