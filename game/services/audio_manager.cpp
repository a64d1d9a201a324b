#include "game/services/audio_manager.h"

#include <string>

#include "game/framework/game_namespace.h"
#include "game/services/service_error.h"
#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"
#include "platform/runtime/engine.h"

namespace gallop {

GG_ENUM(AudioType, {"BGM", 0}, {"SFX", 1});

AudioManager& AudioManager::instance(const char* what) {
    if (AudioManager* m = shared().Instance.get()) return *m;
    throw ServiceError(std::string("AudioManager.") + what + ": there is no AudioManager yet");
}

void AudioManager::created() {
    shared().Instance = Ref<AudioManager>(this);
    SetSoundOn(prefs().getInt(kSoundOnKey, 1) == 1);
}

void AudioManager::SetSoundOn(bool value) {
    AudioManager& m = instance("SoundOn");
    shared()._soundon = value;
    prefs().setInt(kSoundOnKey, value ? 1 : 0);
    const float volume = value ? 1.0f : 0.0f;
    SFXManager* sfx = m.sfxManager.get();
    if (!sfx) throw ServiceError("AudioManager on '" + m.object().path() + "': sfxManager is not set");
    sfx->source().volume = volume;
    BGMManager* bgm = m.bgmManager.get();
    if (!bgm) throw ServiceError("AudioManager on '" + m.object().path() + "': bgmManager is not set");
    bgm->source().volume = volume;
    if (shared().OnSwitch.hasHandlers()) shared().OnSwitch.raise(value);
}

void AudioManager::Switch() {
    SetSoundOn(!shared()._soundon);
}

void AudioManager::PlaySFX(int index, float pitch) {
    AudioManager& m = instance("PlaySFX");
    SFXManager* sfx = m.sfxManager.get();
    if (!sfx) throw ServiceError("AudioManager on '" + m.object().path() + "': sfxManager is not set");
    sfx->PlayClip(index, pitch);
}

void AudioManager::PlayBgm(int index) {
    AudioManager& m = instance("PlayBgm");
    BGMManager* bgm = m.bgmManager.get();
    if (!bgm) throw ServiceError("AudioManager on '" + m.object().path() + "': bgmManager is not set");
    bgm->PlayBgm(index);
}

void AudioManager::BindEvent(std::function<void(bool)> actionEvent, const Referable* owner) {
    shared().OnSwitch.add(std::move(actionEvent), owner);
    shared().OnSwitch.raise(shared()._soundon);
}

GG_REGISTER(AudioManager, Behaviour, "AudioManager") {
    t.field("sfxManager", &AudioManager::sfxManager)
        .field("bgmManager", &AudioManager::bgmManager)
        .order(AudioManager::kCreationOrder);
}

}  // namespace gallop
