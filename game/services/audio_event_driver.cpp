/*
 * Turns the state of one sound source into callbacks by polling it every frame. Both setters store
 * the source in the same reference, so the latest call decides which source both handlers watch.
 */
#include "game/services/audio_event_driver.h"

#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

void AudioEventDriver::everyFrame() {
    if (onUpdate) {
        // The length test keeps the division defined; position 1.5 in a clip of length 6 reports
        // 0.25.
        if (AudioSource* s = audiosource.get(); s && s->isPlaying() && s->clip && s->clip->length() > 0)
            onUpdate(static_cast<float>(s->position()) / s->clip->length());
    }
    // The source is looked up again, so a change made by onUpdate is seen.
    if (onComplete) {
        // Exact equality, as a finished clip holds its position at the length.
        if (AudioSource* s = audiosource.get();
            s && s->clip && static_cast<float>(s->position()) == s->clip->length())
            onComplete();
    }
}

void AudioEventDriver::OnUpdate(AudioSource& audiosource_, std::function<void(float)> onUpdateEventHandler) {
    audiosource = Ref<AudioSource>(&audiosource_);
    onUpdate = std::move(onUpdateEventHandler);
}

void AudioEventDriver::OnComplete(AudioSource& audiosource_, std::function<void()> onCompleteEventHandler) {
    audiosource = Ref<AudioSource>(&audiosource_);
    onComplete = std::move(onCompleteEventHandler);
}

GG_REGISTER(AudioEventDriver, Behaviour, "AudioEventDriver") {}

}  // namespace gallop
