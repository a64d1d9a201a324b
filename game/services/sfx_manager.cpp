#include "game/services/sfx_manager.h"

#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace gallop {

void SFXManager::created() {
    SoundManagerBase::created();
    type = AudioType::SFX;
    AudioSource& s = source();
    s.playWhenEnabled = false;
    s.loop = false;
}

void SFXManager::PlayClip(int index) {
    if (index < 0)
        throw ServiceError("SFXManager on '" + object().path() + "': no effect clip at index " +
                           std::to_string(index));
    if (static_cast<size_t>(index) >= clip_list.size()) return;
    const auto& clip = clip_list[static_cast<size_t>(index)];
    if (!clip)
        throw ServiceError("SFXManager on '" + object().path() + "': clip_list[" + std::to_string(index) +
                           "] has no clip");
    source().playOneShot(clip);
    Log::info("AudioManager:PlaySFX" + clip->name());
}

void SFXManager::Play(int index) {
    if (SFXManager* m = shared().Instance.get()) m->PlayClip(index);
}

GG_REGISTER(SFXManager, Behaviour, "SFXManager") {
    t.field("audiosource", static_cast<Ref<AudioSource> SFXManager::*>(&SFXManager::audiosource))
        .field("clip_list", &SFXManager::clip_list)
        .method("PlayClip", &SFXManager::PlayClip)
        .order(SFXManager::kCreationOrder);
}

}  // namespace gallop
