// ShopItemUI: one item view of the shop screen. It shows the item's picture, one state marker (level
// lock, video lock, price lock, owned, or equipped above all of these), the unlock level, the videos
// left and the price, and turns a click into the item's action: watch a video, equip or buy.
#pragma once
#include <memory>
#include <vector>

#include "game/economy/shop_item.h"
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace gallop::Zub {

class ShopItemUI : public Behaviour {
public:
    static constexpr int kEquippedMarker = 4;

    std::shared_ptr<ShopItem> item;
    Ref<UiText> priceText;
    Ref<UiText> levelText;
    Ref<UiText> videoText;
    Ref<UiImage> itemImage;
    Ref<UiButton> buyBtn;
    std::vector<Ref<SceneObject>> stateGos;  // markers by lock state, then the equipped one

    // Shows the view and refreshes it with `_item`, or with the current item when none is given.
    // Throws ShopError when there is no item at all.
    ShopItemUI& UpdateInfo(std::shared_ptr<ShopItem> _item = nullptr);
    // Shows marker `index` and hides every other one.
    void ActiveState(int index);
    // Equipped or level-locked: nothing; videos left: one more video; free: equip; else buy.
    void OnClick();
};

}  // namespace gallop::Zub
