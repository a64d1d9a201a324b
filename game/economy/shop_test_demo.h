// ShopTestDemo: debug buttons on the immediate-mode overlay that open the shop screen with all items,
// with the Type1 items, with the Type2 items, or with the Type2 and then the Type3 items.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/overlay.h"

namespace gallop::Zub {

class ShopPanel;
class ShopManager;

class ShopTestDemo : public Behaviour {
public:
    Ref<ShopPanel> shopPanel;
    Ref<ShopManager> shopManager;

    void overlayPass(Overlay& overlay) override;
};

}  // namespace gallop::Zub
