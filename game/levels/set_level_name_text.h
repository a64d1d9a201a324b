// A 3D label that shows the name of its parent object (a level's name over its track).
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class SetLevelNameText : public Behaviour {
public:
    void created() override;
};

}  // namespace gallop
