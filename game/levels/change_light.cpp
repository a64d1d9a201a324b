/*
 * Swaps the active state of two scene objects, one way only: nothing here swaps them back when the
 * behaviour's object is switched on again.
 */
#include "game/levels/change_light.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"

namespace gallop {

void ChangeLight::switchedOff() {
    Required(light1, *this, "light1").setActive(false);
    Required(light2, *this, "light2").setActive(true);
}

GG_REGISTER(ChangeLight, Behaviour, "ChangeLight") {
    t.field("light1", &ChangeLight::light1).field("light2", &ChangeLight::light2);
}

}  // namespace gallop
