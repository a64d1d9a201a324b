// ShopItemUI: one item view of the shop screen. It shows the item's picture, one state marker (level
// lock, video lock, price lock, owned, or equipped above all of these), the unlock level, the videos
// left and the price, and turns a click into the item's action: watch a video, equip or buy.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/economy/shop_item.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace gg::Zub {

class ShopItemUI : public Behaviour {
public:
    static constexpr int kEquippedMarker = 4;
    static constexpr int kItemNameIds = 321;  // string ids of the item names, by item id
    static constexpr Color kAffordableColor{0.416f, 0.298f, 0.576f, 1};
    static constexpr Color kUnaffordableColor{0.9f, 0.25f, 0.35f, 1};

    std::shared_ptr<ShopItem> item;
    Ref<UiText> priceText;
    Ref<UiText> levelText;
    Ref<UiText> videoText;
    Ref<UiImage> itemImage;
    Ref<UiButton> buyBtn;
    std::vector<Ref<SceneObject>> stateGos;  // markers by lock state, then the equipped one
    Ref<UiText> nameText;                    // the item's name; may be absent

    // Shows the view and refreshes it with `_item`, or with the current item when none is given.
    // Throws ShopError when there is no item at all.
    ShopItemUI& UpdateInfo(std::shared_ptr<ShopItem> _item = nullptr);
    // Shows marker `index` and hides every other one.
    void ActiveState(int index);
    // Equipped or below its unlock level: nothing; videos left: one more video through the video
    // service (without one, a toast says so); free: equip; else buy, or a shake and a sound when the
    // coins are short.
    void OnClick();
    // The item's name in the player's language.
    static std::string ItemName(int id);
};

}  // namespace gg::Zub
