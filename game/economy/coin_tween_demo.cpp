/*
 * Wires each button found at creation to a coin flight and launches it through the panel. The
 * flights use the crediting calls, so a click pays 300 coins into the wallet as they land: 15 per
 * coin in a burst, or the whole sum with a single coin.
 */
#include "game/economy/coin_tween_demo.h"

#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(CoinTweenDemo, Behaviour, "CoinTweenDemo") {
    t.field("coinTweenPanel", &CoinTweenDemo::coinTweenPanel)
        .field("targetTrans", &CoinTweenDemo::targetTrans)
        .method("OnClick", &CoinTweenDemo::OnClick);
}

void CoinTweenDemo::created() {
    buttons.clear();
    for (UiButton* b : object().getComponentsInChildren<UiButton>(false)) buttons.emplace_back(b);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->onClick.add([this, i] { OnClick(static_cast<int>(i)); }, this);
}

void CoinTweenDemo::OnClick(int index) {
    CoinTweenPanel* panel = coinTweenPanel.get();
    if (!panel)
        throw std::runtime_error("CoinTweenDemo on '" + object().path() + "': coinTweenPanel is not set");
    const auto complete = [] { Log::info("Complete"); };
    // Button 6 is the first single coin: 6 - 6 gives type 0, and at speed 2 it lands after half a
    // second.
    if (index < kBurstButtons)
        panel->ShowCoins(object().position(), targetTrans.get(), kDemoCoins, index, complete);
    else
        panel->ShowSingleCoin(object().position(), targetTrans.get(), kDemoCoins, index - kBurstButtons,
                              kSingleSpeed, complete);
}

}  // namespace gallop
