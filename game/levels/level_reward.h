// The coins a finished level pays and the stars it shows, by the stair the runner reached. Every
// finished level pays: a loss pays for the gates it passed, a win pays the most.
//
//   end of the run            stars   coins
//   stopped at the 1st gate   0       10
//   stopped at the 2nd gate   1       20
//   stopped at the 3rd gate   2       30
//   the top step (a win)      3       50
//
// A panel shown without a finished run (the debug key) pays nothing. The coins are credited as the end
// panel shows, in the same store commit as a win's next level (LevelEndCommit).
#pragma once
#include "game/framework/game_namespace.h"
#include "game/levels/run_record.h"

namespace gallop {

struct LevelReward {
    int stars = 0;
    int coins = 0;
};

LevelReward RewardFor(const RunRecord& run);

// Writes the end of a level in one store transaction: the coins to credit and, when `nextLevel` is
// above 0, the level number to move on to. The one place that writes both. False when the store
// refused it: then neither the wallet nor the level number changed, in memory or on disk.
bool LevelEndCommit(int coins, int nextLevel);

}  // namespace gallop
