// GiftReward: what a claimed gift grants: `reward` coins, saved with the claim (GiftManager's
// OnGiftClaimSave), then shown flying from its own object (the gift button) to the coin counter.
#pragma once
#include <cstdint>

#include "game/economy/save_transaction.h"
#include "platform/core/behaviour.h"

namespace gg {

class GiftReward : public Behaviour {
public:
    int32_t reward = 200;

    // Takes over the claim callbacks; they do nothing once this behaviour is destroyed.
    void created() override;
    // The reward as a part of a claim's save.
    void StageReward(SaveTransaction& save);
    // The reward's flight (it is credited already).
    void ShowReward();
    // A reward outside a claim: credited at once (its own commit), then shown.
    void Grant();
};

}  // namespace gg
