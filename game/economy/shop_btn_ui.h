// ShopBtnUI: the shop button of the main screen. A click opens the shop screen with every item of the
// shop manager.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gallop::Zub {

class ShopPanel;

class ShopBtnUI : public Behaviour {
public:
    Ref<ShopPanel> shopPanel;

    // Throws ShopError when the panel is not set or there is no shop manager.
    void OnClick();
};

}  // namespace gallop::Zub
