/*
 * Reads the Animator's current clips and returns the first, throwing instead of returning null so
 * that callers can use the result unchecked.
 */
#include "game/framework/anim_extend.h"

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"

namespace gallop {

std::shared_ptr<const ClipData> AnimExtend::GetPlayingClip(Animator* anim) {
    if (!anim || anim->isDestroyed()) throw KitError("GetPlayingClip: the animation controller is missing");
    const std::vector<PlayingClip> clips = anim->currentClips();
    // An entry may exist without a clip, so both cases end in the same error.
    if (clips.empty() || !clips.front().clip)
        throw KitError("GetPlayingClip: the controller on '" + anim->object().path() +
                       "' plays no clip on layer 0" + " (state '" + anim->currentStateName() + "')");
    return clips.front().clip;
}

}  // namespace gallop
