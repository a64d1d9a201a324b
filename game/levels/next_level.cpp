#include "game/levels/next_level.h"

#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_reward.h"
#include "game/levels/required.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/type_registry.h"

namespace gallop {

void NextLevel::Click() {
    // What the end panel paid is not paid again; a win it paid has moved the level number on too.
    const RunRecord& run = RunSignals::Current();
    if (run.paid)
        LevelManager::LevelComplete(0, !run.won);
    else
        LevelManager::LevelComplete(RewardFor(run).coins);
    LevelManager* manager = LevelManager::Instance();
    if (!manager) throw std::runtime_error("NextLevel.Click: there is no level manager");
    manager->ShowLevel(-1);
    Required(UIManagerNew::shared().winPanel, *this, "UIManagerNew::winPanel").setActive(false);
}

GG_REGISTER(NextLevel, Behaviour, "NextLevel") {
    t.method("Click", &NextLevel::Click);
}

}  // namespace gallop
