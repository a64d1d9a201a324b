// ShopPanel: the shop screen. It shows a given list of shop items as item views, one ShopItemUI per
// item: views are reused in order, new ones are made from the item view template when the list is
// longer, and the surplus ones are hidden. The shop manager redraws a showing panel after each save.
#pragma once
#include <optional>
#include <vector>

#include "game/economy/shop_item_ui.h"
#include "game/economy/shop_save.h"
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace gallop::Zub {

class ShopPanel : public Behaviour {
public:
    TemplateRef ITEM_UI_TEMPLATE;          // one item view, carrying a ShopItemUI
    Ref<SceneObject> itemUIParent;         // where new item views are made
    std::vector<Ref<ShopItemUI>> itemUis;  // the views, reused in order
    // The list shown last; the items belong to the shop manager (shared so that none dangles).
    std::optional<ShopItemList> shopItems;
    bool isShowing = false;

    // Takes the item views among the panel's shown children, in hierarchy order.
    void created() override;

    void Show(const ShopItemList& items);
    // Remembers the list; while showing, refreshes or makes one view per item and hides the rest.
    void UpdateInfo(const ShopItemList& items);
    // Redraws the remembered list, if any.
    void UpdateInfo();
    void Hide();
    void OnCloseBtnClick();

private:
    ShopItemUI& makeView(size_t index);
};

}  // namespace gallop::Zub
