/*
 * Lets callers configure and start a sound source in one chained expression, leaving the events to
 * a driver component on the source's object.
 */
#include "game/services/audio_extend.h"

#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"

namespace gallop {

AudioEventDriver& AudioExtend::GetAudioEventDriver(AudioSource& audiosource) {
    return audiosource.object().getOrAddComponent<AudioEventDriver>();
}

AudioSource& AudioExtend::PlayClip(AudioSource& audiosource, std::shared_ptr<AudioClip> clip) {
    // The clip is set first, so that play starts the new one.
    audiosource.clip = std::move(clip);
    audiosource.play();
    return audiosource;
}

AudioSource& AudioExtend::Volume_Change(AudioSource& audiosource, float volume) {
    audiosource.volume = volume;
    return audiosource;
}

AudioSource& AudioExtend::OnUpdate(AudioSource& audiosource,
                                   std::function<void(float)> onUpdateEventHandler) {
    // The driver has one slot per handler, so a second call replaces the first, also for another
    // source on the same object.
    GetAudioEventDriver(audiosource).OnUpdate(audiosource, std::move(onUpdateEventHandler));
    return audiosource;
}

AudioSource& AudioExtend::OnComplete(AudioSource& audiosource, std::function<void()> onCompleteEventHandler) {
    GetAudioEventDriver(audiosource).OnComplete(audiosource, std::move(onCompleteEventHandler));
    return audiosource;
}

}  // namespace gallop
