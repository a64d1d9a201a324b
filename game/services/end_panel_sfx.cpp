#include "game/services/end_panel_sfx.h"

#include "game/framework/game_namespace.h"
#include "game/services/audio_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gallop {

bool RunWasLost(World& world) {
    for (Animator* a : world.findComponents<Animator>(false)) {
        // Asking only controllers that have the flag keeps other models' logs free of warnings.
        const AnimatorState* s = a->state();
        if (s && s->controller().parameterIndex("isDead") >= 0 && a->getBool("isDead")) return true;
    }
    return false;
}

void EndPanelSfx::switchedOn() {
    if (AudioManager::shared().Instance) AudioManager::PlaySFX(RunWasLost(world()) ? loseClip : winClip);
}

GG_REGISTER(EndPanelSfx, Behaviour, "EndPanelSfx") {
    t.field("winClip", &EndPanelSfx::winClip).field("loseClip", &EndPanelSfx::loseClip);
}

}  // namespace gallop
