/*
 * Copies the wallet's coin text into the label on the same object, driven by the coin-change
 * notification.
 */
#include "game/economy/shop_coin_text.h"

#include "game/economy/coin_manager.h"
#include "game/economy/shop_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

namespace gallop::Zub {

void ShopCoinText::created() {
    CoinManager::OnCoinChanged(this, &ShopCoinText::UpdateCoinText);
}

void ShopCoinText::UpdateCoinText(std::string coin) {
    // Looked up on each change, not kept, so a missing label is reported when an amount arrives,
    // not at registration.
    UiText* label = getComponent<UiText>();
    if (!label)
        throw ShopError("ShopCoinText on '" + object().path() + "': no text label on the same object");
    label->setText(std::move(coin));
}

GG_REGISTER(ShopCoinText, Behaviour, "Zub.ShopCoinText") {}

}  // namespace gallop::Zub
