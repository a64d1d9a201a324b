/*
 * Turns a tab index into a filtered item list and shows it on the ShopPanel of the same object.
 * The index is used both for the tab image and for kItemTypes, so the two must be in the same
 * order. ShowTab also stores the index, which ShowCurrent() later replays.
 */
#include "game/economy/shop_tabs.h"

#include <string>

#include "game/economy/shop_error.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg::Zub {

GG_REGISTER(ShopTabs, Behaviour, "Zub.ShopTabs") {
    t.field("tabs", &ShopTabs::tabs)
        .field("current", &ShopTabs::current)
        .field("chosenColor", &ShopTabs::chosenColor)
        .field("otherColor", &ShopTabs::otherColor)
        .method("ShowTab", &ShopTabs::ShowTab);
}

void ShopTabs::ShowTab(int index) {
    constexpr int kTypeCount = static_cast<int>(std::size(kItemTypes));
    if (index < 0 || index >= kTypeCount)
        throw ShopError("ShopTabs on '" + object().path() + "': no tab " + std::to_string(index));
    ShopPanel* panel = getComponent<ShopPanel>();
    if (!panel) throw ShopError("ShopTabs on '" + object().path() + "': no ShopPanel on the same object");
    ShopManager* manager = ShopManager::Instance.get();
    if (!manager) throw ShopError("ShopTabs on '" + object().path() + "': there is no shop manager");
    // Stored only after all checks have passed, so a failed call leaves the earlier tab and its
    // colours in place.
    current = index;
    // Unset tab images are skipped; the page still opens without them.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (UiImage* tab = tabs[i].get())
            tab->setColor(static_cast<int>(i) == index ? chosenColor : otherColor);
    panel->Show(manager->GetItemListByType({kItemTypes[index]}));
}

}  // namespace gg::Zub
