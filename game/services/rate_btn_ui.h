// RateBtnUI: a button anywhere in the interface that opens the rate prompt.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class RateBtnUI : public Behaviour {
public:
    // Binds the click of the button on its own object.
    void created() override;
    void OnClick();
};

}  // namespace gallop
