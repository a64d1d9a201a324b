// AudioEventDriver: progress and completion events of one sound source, added on demand to the
// source's object (AudioExtend). Each frame it reports the playing clip's progress as a fraction of
// its length, and calls the completion handler in every frame in which the source's position equals
// its clip's length exactly (a finished clip stays there until it is played again).
#pragma once
#include <functional>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/media/audio_source.h"

namespace gallop {

class AudioEventDriver : public Behaviour {
public:
    std::function<void(float)> onUpdate;  // takes the progress, 0 at the start and 1 at the end
    std::function<void()> onComplete;
    Ref<AudioSource> audiosource;

    void everyFrame() override;

    void OnUpdate(AudioSource& audiosource_, std::function<void(float)> onUpdateEventHandler);
    void OnComplete(AudioSource& audiosource_, std::function<void()> onCompleteEventHandler);
};

}  // namespace gallop
