// AnimExtend: what an animation controller is playing.
#pragma once
#include <memory>

#include "platform/anim/animator.h"

namespace gg {

class AnimExtend {
public:
    // The clip of the first entry playing on layer 0. Throws KitError when the controller is missing
    // or plays no clip.
    static std::shared_ptr<const ClipData> GetPlayingClip(Animator* anim);
};

}  // namespace gg
