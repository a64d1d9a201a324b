/*
 * Draws four buttons in each overlay pass and, on a click, asks the manager for a list and passes
 * it to the panel's Show(). The two references are resolved through local lambdas that throw when
 * one is unset.
 */
#include "game/economy/shop_test_demo.h"

#include "game/economy/shop_error.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop::Zub {

void ShopTestDemo::overlayPass(Overlay& overlay) {
    // Called only inside a clicked branch, so an unset reference raises its error on a click and
    // not on every pass.
    auto panel = [this]() -> ShopPanel& {
        if (ShopPanel* p = shopPanel.get()) return *p;
        throw ShopError("ShopTestDemo on '" + object().path() + "': shopPanel is not set");
    };
    auto manager = [this]() -> ShopManager& {
        if (ShopManager* m = shopManager.get()) return *m;
        throw ShopError("ShopTestDemo on '" + object().path() + "': shopManager is not set");
    };
    // Each button has its own if, because the call that tests for the click also draws the button;
    // an else-if chain would skip the later ones after a click.
    if (overlay.button({10, 30, 200, 50}, "显示所有商品")) panel().Show(manager().shopItems);
    if (overlay.button({10, 100, 200, 50}, "显示Type1"))
        panel().Show(manager().GetItemListByType({ItemType::Type1}));
    if (overlay.button({230, 30, 200, 50}, "显示Type2"))
        panel().Show(manager().GetItemListByType({ItemType::Type2}));
    if (overlay.button({230, 100, 200, 50}, "显示Type2和Type3"))
        panel().Show(manager().GetItemListByType({ItemType::Type2, ItemType::Type3}));
}

GG_REGISTER(ShopTestDemo, Behaviour, "Zub.ShopTestDemo") {
    t.field("shopPanel", &ShopTestDemo::shopPanel).field("shopManager", &ShopTestDemo::shopManager);
}

}  // namespace gallop::Zub
