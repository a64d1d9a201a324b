// The behaviour on the root of every level template: when the level is put into the scene it shows
// the start prompt and the start area (with its tap-to-start) held by UIManagerNew.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class LevelBehaviour : public Behaviour {
public:
    void beforeFirstFrame() override;
};

}  // namespace gg
