/*
 * Settles the finished run's coins if that has not been done yet, then shows the level again and
 * closes the end panel.
 */
#include "game/levels/retry_level.h"

#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_reward.h"
#include "game/levels/required.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace gallop {

void RetryLevel::Click() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) throw std::runtime_error("RetryLevel.Click: there is no level manager");
    // The paid flag keeps one run from being credited twice. This step comes before ShowLevel
    // because the reward is worked out from the run record, which RunSignals::LevelShown clears.
    if (!RunSignals::Current().paid) LevelEndCommit(RewardFor(RunSignals::Current()).coins, 0);
    Log::info("retry level " + std::to_string(LevelManager::LevelNumber()));
    manager->ShowLevel(-1);
    Required(UIManagerNew::shared().winPanel, *this, "UIManagerNew::winPanel").setActive(false);
}

GG_REGISTER(RetryLevel, Behaviour, "RetryLevel") {
    t.method("Click", &RetryLevel::Click);
}

}  // namespace gallop
