#include "game/services/sfx_on_show.h"

#include "game/framework/game_namespace.h"
#include "game/services/audio_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

void SfxOnShow::switchedOn() {
    if (AudioManager::shared().Instance) AudioManager::PlaySFX(clipIndex);
}

GG_REGISTER(SfxOnShow, Behaviour, "SfxOnShow") {
    t.field("clipIndex", &SfxOnShow::clipIndex);
}

}  // namespace gallop
