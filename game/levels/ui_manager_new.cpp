#include "game/levels/ui_manager_new.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"

namespace gallop {

void UIManagerNew::beforeFirstFrame() {
    shared().winPanel = object().findChild("WinPanel");
    shared().photoFrame = object().findChild("PhotoFrame");
    shared().flashLight = object().findChild("FlashLight");
    shared().startImage = object().findChild("StartImage");
    shared().startArea = object().findChild("StartArea");
}

// Before the first level's LevelBehaviour (order 10), which shows two of these panels.
GG_REGISTER(UIManagerNew, Behaviour, "UIManagerNew") {
    t.order(-10);
}

}  // namespace gallop
