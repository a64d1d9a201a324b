// CoinReward: how the rewards (a claimed gift, a daily sign-in) reach the wallet: as a burst of coins
// through the coin fly panel to the coin counter's icon, so that the counter rises as they land. With
// no shown coin fly panel in the registry the coins are credited at once, so no reward is ever lost.
#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace gg {

class CoinReward {
public:
    static constexpr int32_t kBurstType = 1;

    // Returns true when the coins fly, false when they were credited at once.
    static bool Grant(const vec3& from, int32_t amount);
};

}  // namespace gg
