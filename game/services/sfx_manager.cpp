/*
 * Plays effect clips by index through the audio source it gets from its base class. The static
 * Play forwards to the shared instance, and PlayClip picks the clip, swaps in a re-pitched copy
 * when the pitch calls for one, and starts it as a one-shot.
 */
#include "game/services/sfx_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

void SFXManager::PlayClip(int index, float pitch) {
    if (index < 0)
        throw ServiceError("SFXManager on '" + object().path() + "': no effect clip at index " +
                           std::to_string(index));
    if (static_cast<size_t>(index) >= clip_list.size()) return;
    const auto& clip = clip_list[static_cast<size_t>(index)];
    if (!clip)
        throw ServiceError("SFXManager on '" + object().path() + "': clip_list[" + std::to_string(index) +
                           "] has no clip");
    std::shared_ptr<AudioClip> played = clip;
    // Whole thousandths make a stable map key, where nearly equal floats would each get a copy:
    // 1.0001 gives 1000 and uses the original clip. The clamp bounds the result to 250..4000.
    const int milli = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 1000.0f));
    if (milli != 1000) {
        // The same samples read at a higher rate: a higher and shorter sound.
        auto& copy = pitched_[{index, milli}];
        // A 44100 Hz clip at 1500 is read at 66150 Hz; the floor of 1 keeps integer division from
        // yielding a rate of 0.
        if (!copy || copy.get() == nullptr)
            copy = std::make_shared<AudioClip>(
                clip->withFrequency(std::max(1, clip->frequency() * milli / 1000)));
        played = copy;
    }
    source().playOneShot(played);
    Log::info("AudioManager:PlaySFX" + clip->name());
}

void SFXManager::Play(int index) {
    if (SFXManager* m = shared().Instance.get()) m->PlayClip(index);
}

GG_REGISTER(SFXManager, Behaviour, "SFXManager") {
    t.field("audiosource", static_cast<Ref<AudioSource> SFXManager::*>(&SFXManager::audiosource))
        .field("clip_list", &SFXManager::clip_list)
        .method("PlayClip", static_cast<void (SFXManager::*)(int)>(&SFXManager::PlayClip))
        .order(SFXManager::kCreationOrder);
}

}  // namespace gallop
