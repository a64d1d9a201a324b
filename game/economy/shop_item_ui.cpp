/*
 * Draws one shop item into its widgets and routes a click by the item's state. A refresh pushes
 * the item's data to the widgets and picks one state marker; a click asks the item to act and does
 * not redraw the view here. The redraw comes from the shop manager, once a save has committed and
 * the shop screen is showing.
 */
#include "game/economy/shop_item_ui.h"

#include <string>

#include "game/economy/shop_error.h"
#include "game/economy/shop_item_feedback.h"
#include "game/economy/shop_rules.h"
#include "game/ui/string_caption.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg::Zub {

namespace {
// Turns a missing or destroyed required widget into an error naming the view's path and the field;
// nameText is optional and is read directly.
template <class T>
T& need(const Ref<T>& ref, const ShopItemUI& view, const char* field) {
    if (T* t = ref.get()) return *t;
    throw ShopError("ShopItemUI on '" + view.object().path() + "': " + field +
                    " is not set or no longer exists");
}
}  // namespace

ShopItemUI& ShopItemUI::UpdateInfo(std::shared_ptr<ShopItem> _item) {
    object().setActive(true);
    if (_item) item = std::move(_item);
    if (!item) throw ShopError("ShopItemUI on '" + object().path() + "': there is no item to show");
    need(itemImage, *this, "itemImage").setSprite(item->ItemSprite());
    // Lock states take indices 0 to 3 and the equipped marker is 4, so stateGos needs five entries
    // in that order.
    ActiveState(item->equiped ? kEquippedMarker : static_cast<int>(ShownLockState(*item)));
    need(levelText, *this, "levelText")
        .setText(StringCaption::Caption(307, "UNLOCK LEVEL", "{0}\n" + std::to_string(item->unLockLevel)));
    need(videoText, *this, "videoText").setText(std::to_string(item->videoCount));
    UiText& price = need(priceText, *this, "priceText");
    price.setText(std::to_string(item->price));
    price.setColor(CanAfford(*item) ? kAffordableColor : kUnaffordableColor);
    if (UiText* name = nameText.get()) name->setText(ItemName(item->id));
    return *this;
}

void ShopItemUI::ActiveState(int index) {
    // Checked before the loop, so a bad index leaves the markers as they were.
    if (index < 0 || static_cast<size_t>(index) >= stateGos.size())
        throw ShopError("ShopItemUI on '" + object().path() + "': no state marker " + std::to_string(index) +
                        " (stateGos holds " + std::to_string(stateGos.size()) + ")");
    for (size_t i = 0; i < stateGos.size(); ++i)
        if (SceneObject* marker = stateGos[i].get()) marker->setActive(static_cast<int>(i) == index);
}

void ShopItemUI::OnClick() {
    if (!item) return;
    if (item->equiped) return;
    if (!LevelLockOpen(*item)) return;
    if (item->videoCount != 0) {
        // The callback keeps the clicked item alive on its own, so the video counts for it even if
        // the view shows another item or is gone by then.
        std::shared_ptr<ShopItem> watching = item;
        if (!ShopVideoService::Play([watching] { watching->VideoComplete(); })) SayNoVideoService(object());
    } else if (item->price == 0) {
        item->Equipe();
    } else if (item->Purchase()) {
        CelebratePurchase(object());
    } else {
        // Purchase also returns false when the save fails, so that case shakes the view too.
        RefuseTap(object());
    }
}

std::string ShopItemUI::ItemName(int id) {
    static const char* const kNames[] = {"Crown",      "Party hat",   "Flower crown",    "Bow",
                                         "Top hat",    "Angel wings", "Butterfly wings", "Heart cape",
                                         "Lucky star", "Rainbow",     "Cloud",           "Moon",
                                         "Lightning",  "Diamond",     "Music note"};
    // The 15 must equal the length of kNames. For example, id 4 uses string id 325 with "Top hat"
    // as its fallback, while id 15 falls back to "Item 15".
    const std::string fallback = id >= 0 && id < 15 ? kNames[id] : "Item " + std::to_string(id);
    return StringCaption::Caption(kItemNameIds + id, fallback, "{0}");
}

GG_REGISTER(ShopItemUI, Behaviour, "Zub.ShopItemUI") {
    t.field("priceText", &ShopItemUI::priceText)
        .field("levelText", &ShopItemUI::levelText)
        .field("videoText", &ShopItemUI::videoText)
        .field("itemImage", &ShopItemUI::itemImage)
        .field("buyBtn", &ShopItemUI::buyBtn)
        .field("stateGos", &ShopItemUI::stateGos)
        .field("nameText", &ShopItemUI::nameText)
        .method("OnClick", &ShopItemUI::OnClick)
        .method("ActiveState", &ShopItemUI::ActiveState);
}

}  // namespace gg::Zub
