#include "game/levels/level_reward.h"

#include <algorithm>
#include <string>

#include "game/economy/coin_manager.h"
#include "game/levels/level_manager.h"

namespace gg {

LevelReward RewardFor(const RunRecord& run) {
    if (run.phase != RunPhase::Ended) return {};  // the debug key's panel, say: no run, no pay
    if (run.won) return {3, 50};
    const int gates = std::clamp(run.gatesPassed, 0, 2);
    return {gates, 10 * (gates + 1)};
}

bool LevelEndCommit(int coins, int nextLevel) {
    if (coins <= 0 && nextLevel <= 0) return true;
    // One transaction, so that a level is never passed without its pay nor paid twice.
    SaveTransaction save("the end of level " + std::to_string(LevelManager::LevelNumber()));
    if (coins > 0) CoinManager::StageCoin(save, CoinManager::Coin() + coins);
    if (nextLevel > 0) LevelManager::StageLevelNumber(save, nextLevel);
    return save.commit();
}

}  // namespace gg
