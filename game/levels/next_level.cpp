#include "game/levels/next_level.h"

#include <stdexcept>

#include "game/levels/level_manager.h"
#include "game/levels/level_reward.h"
#include "game/levels/required.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/type_registry.h"

namespace gg {

void NextLevel::Click() {
    LevelManager::LevelComplete(RewardFor(RunSignals::Current()).coins);
    LevelManager* manager = LevelManager::Instance();
    if (!manager) throw std::runtime_error("NextLevel.Click: there is no level manager");
    manager->ShowLevel(-1);
    Required(UIManagerNew::winPanel, *this, "UIManagerNew::winPanel").setActive(false);
}

GG_REGISTER(NextLevel, Behaviour, "NextLevel") {
    t.method("Click", &NextLevel::Click);
}

}  // namespace gg
