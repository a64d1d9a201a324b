// The handler of the end panel's next-level button: completes the level (the level number advances,
// after a win and after a loss alike), shows the next one and hides the panel.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class NextLevel : public Behaviour {
public:
    void Click();
};

}  // namespace gallop
