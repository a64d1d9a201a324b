/*
 * Connects the gift claim to the coin wallet: StageReward adds the coins to the claim's save,
 * ShowReward plays the flight after the commit, and Grant serves rewards given outside a claim.
 */
#include "game/economy/gift_reward.h"

#include "game/economy/coin_manager.h"
#include "game/economy/coin_reward.h"
#include "game/economy/gift_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg {

GG_REGISTER(GiftReward, Behaviour, "GiftReward") {
    t.field("reward", &GiftReward::reward).method("Grant", &GiftReward::Grant);
}

void GiftReward::created() {
    // The callbacks are static and can outlive this object, so they hold a checked reference
    // instead of a bare pointer.
    Ref<GiftReward> self(this);
    GiftManager::OnGiftClaimSave = [self](SaveTransaction& save) {
        if (self) self->StageReward(save);
    };
    GiftManager::OnGiftBtnClickEvent = [self] {
        if (self) self->ShowReward();
    };
}

void GiftReward::StageReward(SaveTransaction& save) {
    // Stages the resulting total, not an increment.
    CoinManager::StageCoin(save, CoinManager::Coin() + reward);
}

void GiftReward::ShowReward() {
    Log::info("[GiftReward]:" + std::to_string(reward));
    CoinReward::Show(object().position(), reward);
}

void GiftReward::Grant() {
    Log::info("[GiftReward]:" + std::to_string(reward));
    CoinReward::Grant(object().position(), reward);
}

}  // namespace gg
