// ShopCoinText: the coin amount on the shop screen, so the player sees what a purchase costs. It shows
// the wallet's display text (1.2K, 35.6M, ...) in the text label on its object and follows every change.
#pragma once
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop::Zub {

class ShopCoinText : public Behaviour {
public:
    // Shows the amount at once and listens; the listener is skipped once this is destroyed.
    void created() override;
    void UpdateCoinText(std::string coin);
};

}  // namespace gallop::Zub
