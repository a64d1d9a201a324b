#include "game/economy/coin_reward.h"

#include "game/economy/coin_amount_panel.h"
#include "game/economy/coin_manager.h"
#include "game/economy/coin_tween_panel.h"
#include "game/ui/ui_manager.h"
#include "platform/core/scene_object.h"

namespace gg {

bool CoinReward::Show(const vec3& from, int32_t amount) {
    CoinTweenPanel* panel = UIManager::FindPanel<CoinTweenPanel>();
    // A panel that was never shown (or is hidden) is brought up; coins under a hidden UI root would
    // never land, so then nothing flies.
    if (panel && !panel->object().isShown()) panel->Show();
    if (!panel || !panel->object().isShown() || amount <= 0) return false;
    CoinAmountPanel* counter = UIManager::FindPanel<CoinAmountPanel>();
    SceneObject* icon = counter && counter->coinImg ? &counter->coinImg->object() : nullptr;
    panel->ShowCreditedCoins(from, icon, kBurstType);
    return true;
}

bool CoinReward::Grant(const vec3& from, int32_t amount) {
    if (!CoinManager::SetCoin(CoinManager::Coin() + amount)) return false;
    return Show(from, amount);
}

}  // namespace gg
