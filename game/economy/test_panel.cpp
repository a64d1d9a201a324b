/*
 * Handles a button click by fetching the coin animation panel and the coin counter from UIManager
 * and passing the start position and target icon to ShowCoins.
 */
#include "game/economy/test_panel.h"

#include "game/economy/coin_amount_panel.h"
#include "game/economy/coin_tween_panel.h"
#include "game/framework/game_namespace.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(TestPanel, UIPanel, "TestPanel") {
    t.method("OnBtnClick", &TestPanel::OnBtnClick);
}

void TestPanel::OnBtnClick() {
    AudioManager::PlaySFX(0);
    CoinTweenPanel& coins = UIManager::GetPanel<CoinTweenPanel>();
    const vec3 from = object().position();
    CoinAmountPanel& counter = UIManager::GetPanel<CoinAmountPanel>();
    // The counter's coinImg may be unset; ShowCoins then receives a null target.
    SceneObject* icon = counter.coinImg ? &counter.coinImg->object() : nullptr;
    coins.ShowCoins(from, icon, kCoins, 1, nullptr);
}

}  // namespace gallop
