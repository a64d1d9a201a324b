// A debug behaviour: the A key plays the animation state "AAA" of its own animation controller.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"

namespace gallop {

class Test : public Behaviour {
public:
    Ref<Animator> animator;

    void created() override;
    void everyFrame() override;
};

}  // namespace gallop
