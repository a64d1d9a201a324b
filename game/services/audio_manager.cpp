/*
 * Holds the sound switch and passes play requests on to the music and effect players. Both created
 * and Switch go through SetSoundOn, which takes a new state from the store to the volumes and then
 * to the event. Calls that need a player first get the instance, so created has to run before
 * them.
 */
#include "game/services/audio_manager.h"

#include <string>

#include "game/services/service_error.h"
#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"
#include "platform/runtime/engine.h"

namespace gg {

GG_ENUM(AudioType, {"BGM", 0}, {"SFX", 1});

Ref<AudioManager> AudioManager::Instance;
Event<bool> AudioManager::OnSwitch;
bool AudioManager::_soundon = true;

void AudioManager::ResetStatics() {
    Instance.reset();
    OnSwitch.clear();
    _soundon = true;
    BGMManager::ResetStatics();
    SFXManager::ResetStatics();
}

AudioManager& AudioManager::instance(const char* what) {
    if (AudioManager* m = Instance.get()) return *m;
    throw ServiceError(std::string("AudioManager.") + what + ": there is no AudioManager yet");
}

void AudioManager::created() {
    // Set first, because SetSoundOn looks the instance up and would throw without it.
    Instance = Ref<AudioManager>(this);
    // The result is written back in plain form: a stored 5 reads as off and becomes 0.
    SetSoundOn(prefs().getInt(kSoundOnKey, 1) == 1);
}

void AudioManager::SetSoundOn(bool value) {
    // Looked up before anything changes, so without an instance both the flag and the store keep
    // their values.
    AudioManager& m = instance("SoundOn");
    _soundon = value;
    prefs().setInt(kSoundOnKey, value ? 1 : 0);
    const float volume = value ? 1.0f : 0.0f;
    SFXManager* sfx = m.sfxManager.get();
    if (!sfx) throw ServiceError("AudioManager on '" + m.object().path() + "': sfxManager is not set");
    sfx->source().volume = volume;
    BGMManager* bgm = m.bgmManager.get();
    if (!bgm) throw ServiceError("AudioManager on '" + m.object().path() + "': bgmManager is not set");
    bgm->source().volume = volume;
    // Raised last, so handlers find the flag, the store and both volumes already updated.
    if (OnSwitch.hasHandlers()) OnSwitch.raise(value);
}

void AudioManager::Switch() {
    SetSoundOn(!_soundon);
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
    OnSwitch.add(std::move(actionEvent), owner);
    OnSwitch.raise(_soundon);
}

GG_REGISTER(AudioManager, Behaviour, "AudioManager") {
    t.field("sfxManager", &AudioManager::sfxManager)
        .field("bgmManager", &AudioManager::bgmManager)
        .order(AudioManager::kCreationOrder);
}

}  // namespace gg
