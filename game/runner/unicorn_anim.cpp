/*
 * Switches off one animation flag per call, fetching the Animator from its own object each time,
 * so neither handler needs a set-up call or the other to have run first.
 */
#include "game/runner/unicorn_anim.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"

namespace gallop {

void UnicornAnim::OffHappy() {
    anim = &RequiredOn<Animator>(object(), "Animator");
    anim->setBool("isHappy", false);
}

void UnicornAnim::OffSlip() {
    anim = &RequiredOn<Animator>(object(), "Animator");
    anim->setBool("isSlip", false);
}

GG_REGISTER(UnicornAnim, Behaviour, "UnicornAnim") {
    t.method("OffHappy", &UnicornAnim::OffHappy).method("OffSlip", &UnicornAnim::OffSlip);
}

}  // namespace gallop
