// Puts its object at the shown object of a given name whenever it is switched on: the firework of
// Global_Effect, which lives in the Main scene, goes off over the finish of whichever level is shown.
#pragma once
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class EffectAnchor : public Behaviour {
public:
    std::string anchorName = "FireworkPos";

    void switchedOn() override;
};

}  // namespace gallop
