/*
 * Writes the end panel's title into the UiText on its own object, picking between two pairs of
 * string id and fallback.
 */
#include "game/levels/end_panel_title.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "game/levels/string_text.h"
#include "game/services/end_panel_sfx.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

namespace gallop {

// The outcome is asked once, so id and fallback match: by default a lost run uses 202 with "Level
// failed".
void EndPanelTitle::switchedOn() {
    const bool lost = RunWasLost(world());
    RequiredOn<UiText>(object(), "UiText")
        .setText(lost ? LocalizedString(loseStringId, loseFallback)
                      : LocalizedString(winStringId, winFallback));
}

GG_REGISTER(EndPanelTitle, Behaviour, "EndPanelTitle") {
    t.field("winStringId", &EndPanelTitle::winStringId)
        .field("loseStringId", &EndPanelTitle::loseStringId)
        .field("winFallback", &EndPanelTitle::winFallback)
        .field("loseFallback", &EndPanelTitle::loseFallback);
}

}  // namespace gallop
