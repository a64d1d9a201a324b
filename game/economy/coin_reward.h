// CoinReward: how a reward (a claimed gift, a daily sign-in) is shown: a burst of coins through the coin
// fly panel to the coin counter's icon. The coins are in the wallet before they fly (saved with the
// claim), so quitting while they fly loses nothing; the flight itself credits nothing.
#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace gg {

class CoinReward {
public:
    static constexpr int32_t kBurstType = 1;

    // Shows `amount` coins, already credited, flying from `from`. False when there is no coin fly panel
    // to show them.
    static bool Show(const vec3& from, int32_t amount);
    // Credits `amount` now (one commit), then shows it. False when the coins do not fly (no panel, or
    // the save failed and was logged).
    static bool Grant(const vec3& from, int32_t amount);
};

}  // namespace gg
