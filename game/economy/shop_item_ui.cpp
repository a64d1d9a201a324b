#include "game/economy/shop_item_ui.h"

#include <string>

#include "game/economy/shop_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop::Zub {

namespace {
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
    ActiveState(item->equiped ? kEquippedMarker : static_cast<int>(item->LockState()));
    need(levelText, *this, "levelText").setText("UNLOCK LEVEL\n" + std::to_string(item->unLockLevel));
    need(videoText, *this, "videoText").setText(std::to_string(item->videoCount));
    need(priceText, *this, "priceText").setText(std::to_string(item->price));
    return *this;
}

void ShopItemUI::ActiveState(int index) {
    if (index < 0 || static_cast<size_t>(index) >= stateGos.size())
        throw ShopError("ShopItemUI on '" + object().path() + "': no state marker " + std::to_string(index) +
                        " (stateGos holds " + std::to_string(stateGos.size()) + ")");
    for (size_t i = 0; i < stateGos.size(); ++i)
        if (SceneObject* marker = stateGos[i].get()) marker->setActive(static_cast<int>(i) == index);
}

void ShopItemUI::OnClick() {
    if (!item) return;
    if (item->equiped) return;
    if (item->unLockLevel > 1) return;
    if (item->videoCount != 0)
        item->VideoComplete();
    else if (item->price == 0)
        item->Equipe();
    else
        item->Purchase();
}

GG_REGISTER(ShopItemUI, Behaviour, "Zub.ShopItemUI") {
    t.field("priceText", &ShopItemUI::priceText)
        .field("levelText", &ShopItemUI::levelText)
        .field("videoText", &ShopItemUI::videoText)
        .field("itemImage", &ShopItemUI::itemImage)
        .field("buyBtn", &ShopItemUI::buyBtn)
        .field("stateGos", &ShopItemUI::stateGos)
        .method("OnClick", &ShopItemUI::OnClick)
        .method("ActiveState", &ShopItemUI::ActiveState);
}

}  // namespace gallop::Zub
