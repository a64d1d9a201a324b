// On the runner's effect templates (fruit sparkle, mud splash, ...): the effect object removes itself
// once its particles are done, so a long run does not pile up finished effects under the runner.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class EffectLifetime : public Behaviour {
public:
    float seconds = 2.0f;  // of game time after the effect appears

    void created() override;
    void Expire();
};

}  // namespace gallop
