// AudioExtend: small chaining operations on a sound source: get its event driver, play a clip from
// the start, change the volume and set the progress and completion handlers. Each but the first
// returns the source it was given.
#pragma once
#include <functional>
#include <memory>

#include "game/framework/game_namespace.h"
#include "game/services/audio_event_driver.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"

namespace gallop {

class AudioExtend {
public:
    // The AudioEventDriver on the source's object, added when there is none.
    static AudioEventDriver& GetAudioEventDriver(AudioSource& audiosource);
    // Makes `clip` the source's clip and plays it from its start.
    static AudioSource& PlayClip(AudioSource& audiosource, std::shared_ptr<AudioClip> clip);
    static AudioSource& Volume_Change(AudioSource& audiosource, float volume);
    static AudioSource& OnUpdate(AudioSource& audiosource, std::function<void(float)> onUpdateEventHandler);
    static AudioSource& OnComplete(AudioSource& audiosource, std::function<void()> onCompleteEventHandler);
};

}  // namespace gallop
