#include "game/levels/level_reward.h"

#include <algorithm>

#include "game/economy/coin_manager.h"
#include "game/levels/level_manager.h"

namespace gg {

LevelReward RewardFor(const RunRecord& run) {
    if (run.phase != RunPhase::Ended) return {};  // the debug key's panel, say: no run, no pay
    if (run.won) return {3, 50};
    const int gates = std::clamp(run.gatesPassed, 0, 2);
    return {gates, 10 * (gates + 1)};
}

void LevelEndCommit(int coins, int nextLevel) {
    // Two writes until the store has a batch commit; the coins go first so that a level is never
    // passed without its pay.
    if (coins > 0) CoinManager::SetCoin(CoinManager::Coin() + coins);
    if (nextLevel > 0) LevelManager::LevelNumber(nextLevel);
}

}  // namespace gg
