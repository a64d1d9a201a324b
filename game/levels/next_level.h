// The handler of the end panel's next-level button: completes the level (the level number advances,
// after a win and after a loss alike), shows the next one and hides the panel.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class NextLevel : public Behaviour {
public:
    void Click();
};

}  // namespace gg
