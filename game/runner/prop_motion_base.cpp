/*
 * Builds the endless tweens of the track props; spin, bob and sway drive rotation, y and z
 * separately, so they can run on one prop together.
 */
#include "game/runner/prop_motion_base.h"

#include "game/framework/game_namespace.h"
#include "platform/tween/scene_tweens.h"

namespace gallop::props {

vec3 StartSpinAndBob(SceneObject& prop, const vec3& offsetY, bool spin, bool unscaled) {
    // With the prop at y 1.5 and an offset of 1 the lower end is 0.5, and a full bob takes two
    // seconds. Only y is animated; x and z of the offset affect just the returned point.
    const vec3 endPos = prop.position() - offsetY;
    if (spin)
        play(tweenRotateBy(prop, vec3(0, 360, 0), kSpinSeconds)
                 .ease(Ease::Linear)
                 .loops(kEndless, LoopKind::Restart)
                 .unscaled(unscaled));
    play(tweenPositionY(prop, endPos.y, kBobSeconds).loops(kEndless, LoopKind::Yoyo).unscaled(unscaled));
    return endPos;
}

TweenHandle StartSway(SceneObject& prop, SceneObject& endMarker, vec3& startPos) {
    // As a child of the prop the marker would travel with it, so it moves up to the prop's parent
    // first.
    endMarker.setParent(prop.parent(), true);
    startPos = prop.position();
    const float markerZ = endMarker.position().z;
    Sequence s;
    // The second leg ends where the first began, so the restart shows no jump: from z 10 to a
    // marker at 14 and back takes 5 seconds.
    s.append(tweenPositionZ(prop, markerZ, kSwaySeconds).ease(Ease::Linear))
        .append(tweenPositionZ(prop, startPos.z, kSwaySeconds).ease(Ease::Linear))
        .loops(kEndless, LoopKind::Restart)
        .unscaled(true);
    return play(std::move(s));
}

}  // namespace gallop::props
