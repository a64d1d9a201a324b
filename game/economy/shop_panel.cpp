/*
 * Binds a list of items to a growing pool of views by position, so item j is drawn by itemUis[j].
 * created() seeds the pool, and UpdateInfo(items) fills it, calling makeView for the positions
 * that lack a view. Show() raises isShowing before it passes its list on, because UpdateInfo only
 * stores the list while that flag is down.
 */
#include "game/economy/shop_panel.h"

#include "game/economy/shop_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop::Zub {

void ShopPanel::created() {
    itemUis.clear();
    for (ShopItemUI* view : object().getComponentsInChildren<ShopItemUI>(false)) itemUis.emplace_back(view);
}

void ShopPanel::Show(const ShopItemList& items) {
    object().setActive(true);
    isShowing = true;
    UpdateInfo(items);
}

ShopItemUI& ShopPanel::makeView(size_t index) {
    SceneObject* parent = itemUIParent.get();
    if (!parent) throw ShopError("ShopPanel on '" + object().path() + "': itemUIParent is not set");
    if (!ITEM_UI_TEMPLATE)
        throw ShopError("ShopPanel on '" + object().path() + "': ITEM_UI_TEMPLATE is not set");
    SceneObject& copy = world().instantiate(ITEM_UI_TEMPLATE, parent);
    ShopItemUI* view = copy.getComponentInChildren<ShopItemUI>(true);
    if (!view) {
        // The copy already hangs under the parent, so it is removed before the throw and a bad
        // template leaves no stray object.
        world().destroyNow(copy);
        throw ShopError("ShopPanel on '" + object().path() + "': the item view template '" +
                        ITEM_UI_TEMPLATE.path + "' has no ShopItemUI");
    }
    // One name per position, so that each view has its own scene path.
    copy.setName(copy.name() + std::to_string(index));
    return *view;
}

void ShopPanel::UpdateInfo(const ShopItemList& items) {
    ShopItemList list = items;  // `items` may be the remembered list itself
    shopItems = list;
    if (!isShowing) return;
    for (size_t j = 0; j < list.size(); ++j) {
        // An empty Ref inside the pool counts as a missing view: the loop makes a new one and puts
        // it back at the same index, which keeps positions matched.
        if (j < itemUis.size() && itemUis[j]) {
            itemUis[j]->UpdateInfo(list[j]);
            continue;
        }
        ShopItemUI& view = makeView(j);
        view.UpdateInfo(list[j]);
        if (j < itemUis.size())
            itemUis[j] = Ref<ShopItemUI>(&view);  // the old view was destroyed
        else
            itemUis.emplace_back(&view);
    }
    // With 5 views and 3 items, views 3 and 4 are switched off but stay in the pool for a longer
    // list.
    for (size_t j = list.size(); j < itemUis.size(); ++j)
        if (itemUis[j]) itemUis[j]->object().setActive(false);
}

void ShopPanel::UpdateInfo() {
    // Before the first list arrives there is nothing to redraw. A stored empty list still counts
    // and hides every view.
    if (shopItems) UpdateInfo(*shopItems);
}

void ShopPanel::Hide() {
    isShowing = false;
    object().setActive(false);
}

void ShopPanel::OnCloseBtnClick() {
    Hide();
}

GG_REGISTER(ShopPanel, Behaviour, "Zub.ShopPanel") {
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    t.field("ITEM_UI_TEMPLATE", &ShopPanel::ITEM_UI_TEMPLATE)
        .field("itemUIParent", &ShopPanel::itemUIParent)
        .method("UpdateInfo", static_cast<void (ShopPanel::*)()>(&ShopPanel::UpdateInfo))
        .method("Hide", &ShopPanel::Hide)
        .method("OnCloseBtnClick", &ShopPanel::OnCloseBtnClick);
}

}  // namespace gallop::Zub
