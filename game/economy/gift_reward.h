// GiftReward: what a claimed gift grants. It answers GiftManager's claim callback with `reward` coins
// that fly from its own object (the gift button) to the coin counter.
#pragma once
#include <cstdint>

#include "platform/core/behaviour.h"

namespace gg {

class GiftReward : public Behaviour {
public:
    int32_t reward = 200;

    // Takes over the claim callback; it does nothing once this behaviour is destroyed.
    void created() override;
    void Grant();
};

}  // namespace gg
