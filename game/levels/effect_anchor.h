// Puts its object at the shown object of a given name whenever it is switched on: the firework of
// Global_Effect, which lives in the Main scene, goes off over the finish of whichever level is shown.
#pragma once
#include <string>

#include "platform/core/behaviour.h"

namespace gg {

class EffectAnchor : public Behaviour {
public:
    std::string anchorName = "FireworkPos";

    void switchedOn() override;
};

}  // namespace gg
