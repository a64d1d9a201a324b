#include "game/levels/effect_anchor.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

// No anchor in the scene leaves the effect where it is.
void EffectAnchor::switchedOn() {
    if (SceneObject* anchor = world().findByName(anchorName)) {
        object().setPosition(anchor->position());
        object().setRotation(anchor->rotation());
    }
}

GG_REGISTER(EffectAnchor, Behaviour, "EffectAnchor") {
    t.field("anchorName", &EffectAnchor::anchorName);
}

}  // namespace gallop
