#include "game/levels/level_behaviour.h"

#include "game/levels/required.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/type_registry.h"

namespace gg {

void LevelBehaviour::beforeFirstFrame() {
    Required(UIManagerNew::shared().startImage, *this, "UIManagerNew::startImage").setActive(true);
    Required(UIManagerNew::shared().startArea, *this, "UIManagerNew::startArea").setActive(true);
}

// After UIManagerNew (order -10) has filled the panel references.
GG_REGISTER(LevelBehaviour, Behaviour, "LevelBehaviour") {
    t.order(10);
}

}  // namespace gg
