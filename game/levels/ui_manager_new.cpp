/*
 * Fills the shared panel references from the holder's children before its first frame, so level
 * code can reach the panels without searching the scene.
 */
#include "game/levels/ui_manager_new.h"

#include "game/levels/run_record.h"
#include "platform/core/type_registry.h"

namespace gg {

void UIManagerNew::beforeFirstFrame() {
    // The names must match the children's names in the scene. RetryLevel reads winPanel through
    // Required, so an unset reference is reported there, at its use.
    winPanel = object().findChild("WinPanel");
    photoFrame = object().findChild("PhotoFrame");
    flashLight = object().findChild("FlashLight");
    startImage = object().findChild("StartImage");
    startArea = object().findChild("StartArea");
}

void UIManagerNew::ResetStatics() {
    winPanel.reset();
    photoFrame.reset();
    flashLight.reset();
    startImage.reset();
    startArea.reset();
    RunSignals::ResetStatics();
}

// Before the first level's LevelBehaviour (order 10), which shows two of these panels.
GG_REGISTER(UIManagerNew, Behaviour, "UIManagerNew") {
    t.order(-10);
}

}  // namespace gg
