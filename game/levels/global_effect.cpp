/*
 * Runs the finish firework, a scene object with a particle system, and hands its stop to the
 * current level's restore list. Without a manager or a current level it still plays, but then only
 * a StopFireworkEff call ends it.
 */
#include "game/levels/global_effect.h"

#include "game/levels/level_behaviour.h"
#include "game/levels/level_manager.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"

namespace gg {

void GlobalEffect::PlayFireworkEff() {
    Required(firework, *this, "firework").setActive(true);
    Required(fireworkPs, *this, "fireworkPs").play();
    // The fireworks belong to the level being played: they end with it, however it is left.
    if (LevelManager* manager = LevelManager::Instance())
        if (LevelBehaviour* level = manager->CurrentLevel()) {
            // The restore can run after this object is gone, so it holds a Ref and tests it first.
            const Ref<GlobalEffect> self(this);
            level->RestoreOnLeave("fireworks", [self] {
                if (self) self->StopFireworkEff();
            });
        }
}

void GlobalEffect::StopFireworkEff() {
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
