// GodInputChecker: an empty placeholder for a hidden debug gesture; its fields are carried but unused.
#pragma once
#include <cstdint>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class GodInputChecker : public Behaviour {
public:
    int32_t index = 0;

    void everyFrame() override {}

private:
    [[maybe_unused]] int32_t count = 0;
    [[maybe_unused]] float downTimer = 0;
    [[maybe_unused]] float clearTimer = 0;
};

}  // namespace gallop
