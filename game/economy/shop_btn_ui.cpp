#include "game/economy/shop_btn_ui.h"

#include "game/economy/shop_error.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop::Zub {

void ShopBtnUI::OnClick() {
    ShopPanel* panel = shopPanel.get();
    if (!panel) throw ShopError("ShopBtnUI on '" + object().path() + "': shopPanel is not set");
    ShopManager* manager = ShopManager::shared().Instance.get();
    if (!manager) throw ShopError("ShopBtnUI on '" + object().path() + "': there is no shop manager");
    panel->Show(manager->GetAllItemList());
}

GG_REGISTER(ShopBtnUI, Behaviour, "Zub.ShopBtnUI") {
    t.field("shopPanel", &ShopBtnUI::shopPanel).method("OnClick", &ShopBtnUI::OnClick);
}

}  // namespace gallop::Zub
