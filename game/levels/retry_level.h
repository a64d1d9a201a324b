// RetryLevel: the end panel's "Retry" button. Credits the coins the run earned, keeps the level
// number, and puts the same level into the scene again.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class RetryLevel : public Behaviour {
public:
    void Click();
};

}  // namespace gg
