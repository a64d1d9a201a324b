/*
 * Opens the shop on a click, leaving the choice of page to the panel's tabs when it has them and
 * otherwise passing it the full item list.
 */
#include "game/economy/shop_btn_ui.h"

#include "game/economy/shop_error.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel.h"
#include "game/economy/shop_tabs.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg::Zub {

void ShopBtnUI::OnClick() {
    ShopPanel* panel = shopPanel.get();
    if (!panel) throw ShopError("ShopBtnUI on '" + object().path() + "': shopPanel is not set");
    ShopManager* manager = ShopManager::Instance.get();
    // Required on the tabs path too, although only the full list uses it here. Both checks throw
    // before anything is shown.
    if (!manager) throw ShopError("ShopBtnUI on '" + object().path() + "': there is no shop manager");
    // With tabs the screen opens on a page of one item type.
    if (ShopTabs* tabs = panel->getComponent<ShopTabs>())
        tabs->ShowCurrent();
    else
        panel->Show(manager->GetAllItemList());
}

GG_REGISTER(ShopBtnUI, Behaviour, "Zub.ShopBtnUI") {
    t.field("shopPanel", &ShopBtnUI::shopPanel).method("OnClick", &ShopBtnUI::OnClick);
}

}  // namespace gg::Zub
