/*
 * Schedules the object's own removal at creation, with a delayed call that names its method by
 * string.
 */
#include "game/runner/effect_lifetime.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

void EffectLifetime::created() {
    // The string must stay the same as the method name registered below.
    callLater("Expire", seconds);
}

void EffectLifetime::Expire() {
    world().destroy(object());
}

GG_REGISTER(EffectLifetime, Behaviour, "EffectLifetime") {
    t.field("seconds", &EffectLifetime::seconds).method("Expire", &EffectLifetime::Expire);
}

}  // namespace gallop
