/*
 * Plays music on the player's sound source, choosing the clip by index from a list. created
 * prepares the source and starts the first clip, PlayBgm switches to another, and PlayBgmClip does
 * the same through the shared instance.
 */
#include "game/services/bgm_manager.h"

#include <string>

#include "game/framework/game_namespace.h"
#include "game/services/audio_extend.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace gallop {

void BGMManager::created() {
    SoundManagerBase::created();
    type = AudioType::BGM;
    AudioSource& s = source();
    s.playWhenEnabled = true;
    s.loop = true;
    PlayBgm(0);
}

void BGMManager::PlayBgm(int index) {
    // Comes before the cast below, which would turn -1 into a huge value and let it return
    // quietly.
    if (index < 0)
        throw ServiceError("BGMManager on '" + object().path() + "': no music clip at index " +
                           std::to_string(index));
    // An empty list also ends here, so created works without any music.
    if (static_cast<size_t>(index) >= bgm_clip_list.size()) return;
    const auto& clip = bgm_clip_list[static_cast<size_t>(index)];
    if (!clip)
        throw ServiceError("BGMManager on '" + object().path() + "': bgm_clip_list[" + std::to_string(index) +
                           "] has no clip");
    AudioExtend::PlayClip(source(), clip);
    Log::info("AudioManager:PlayBgm" + clip->name());
}

void BGMManager::PlayBgmClip(int index) {
    if (BGMManager* m = shared().Instance.get()) m->PlayBgm(index);
}

GG_REGISTER(BGMManager, Behaviour, "BGMManager") {
    t.field("audiosource", static_cast<Ref<AudioSource> BGMManager::*>(&BGMManager::audiosource))
        .field("bgm_clip_list", &BGMManager::bgm_clip_list)
        .method("PlayBgm", &BGMManager::PlayBgm)
        .order(BGMManager::kCreationOrder);
}

}  // namespace gallop
