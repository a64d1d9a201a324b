// AnimExtend: what an animation controller is playing.
#pragma once
#include <memory>

#include "game/framework/game_namespace.h"
#include "platform/anim/animator.h"

namespace gallop {

class AnimExtend {
public:
    // The clip of the first entry playing on layer 0. Throws KitError when the controller is missing
    // or plays no clip.
    static std::shared_ptr<const ClipData> GetPlayingClip(Animator* anim);
};

}  // namespace gallop
