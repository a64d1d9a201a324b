/*
 * Links a button's click to RateManager::Show, so a click does nothing while no manager is
 * registered.
 */
#include "game/services/rate_btn_ui.h"

#include "game/framework/game_namespace.h"
#include "game/services/rate_manager.h"
#include "game/services/service_error.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_button.h"

namespace gallop {

void RateBtnUI::created() {
    // The button must sit on this same object; without it, creation fails here rather than leaving
    // a dead control.
    UiButton* button = getComponent<UiButton>();
    if (!button) throw ServiceError("RateBtnUI on '" + object().path() + "': no button on the same object");
    button->onClick.add(this, &RateBtnUI::OnClick);
}

void RateBtnUI::OnClick() {
    RateManager::Show();
}

GG_REGISTER(RateBtnUI, Behaviour, "RateBtnUI") {
    t.method("OnClick", &RateBtnUI::OnClick);
}

}  // namespace gallop
