/*
 * Reacts to its own object being switched off by changing three others, so the lighting and the
 * camera change together in the same call.
 */
#include "game/levels/ondisable.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"

namespace gallop {

void Ondisable::switchedOff() {
    Required(light1, *this, "light1").setActive(false);
    Required(light2, *this, "light2").setActive(true);
    Required(followCam, *this, "followCam").setActive(true);
}

GG_REGISTER(Ondisable, Behaviour, "Ondisable") {
    t.field("light1", &Ondisable::light1)
        .field("light2", &Ondisable::light2)
        .field("followCam", &Ondisable::followCam);
}

}  // namespace gallop
