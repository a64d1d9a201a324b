// On each body of the unicorn: clears the "isHappy" and "isSlip" flags of its own animation
// controller when the happy and the slip animations end (called by their clips' events).
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"

namespace gallop {

class UnicornAnim : public Behaviour {
public:
    Ref<Animator> anim;

    void OffHappy();
    void OffSlip();
};

}  // namespace gallop
