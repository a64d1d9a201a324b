/*
 * Pairs a start and a stop for the firework and registers both under their names, which by-name
 * messages rely on.
 */
#include "game/levels/global_effect.h"

#include "game/levels/required.h"
#include "platform/core/type_registry.h"

namespace gg {

void GlobalEffect::PlayFireworkEff() {
    Required(firework, *this, "firework").setActive(true);
    Required(fireworkPs, *this, "fireworkPs").play();
}

void GlobalEffect::StopFireworkEff() {
    // Reverses the start order, so the particles are stopped while their object is still on.
    Required(fireworkPs, *this, "fireworkPs").stop();
    Required(firework, *this, "firework").setActive(false);
}

GG_REGISTER(GlobalEffect, Behaviour, "GlobalEffect") {
    t.field("fireworkPs", &GlobalEffect::fireworkPs)
        .field("firework", &GlobalEffect::firework)
        .method("PlayFireworkEff", &GlobalEffect::PlayFireworkEff)
        .method("StopFireworkEff", &GlobalEffect::StopFireworkEff);
}

}  // namespace gg
