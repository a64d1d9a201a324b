// SoundBtnArt: the sound switch's two pictures, drawn in code (a speaker with sound waves, and the
// speaker crossed out). At its creation it gives them to the SoundBtnUI on its object, unless the
// content set pictures there already.
#pragma once
#include <memory>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/media/sprite.h"

namespace gallop {

class SoundBtnArt : public Behaviour {
public:
    int pictureSize = 96;

    void created() override;

    static std::shared_ptr<const Sprite> DrawSpeaker(bool on, int size = 96);
};

}  // namespace gallop
