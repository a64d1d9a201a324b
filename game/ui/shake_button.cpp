/*
 * Plays a shake as one sequence held in a handle, made at creation if auto-shake is on. Stopping
 * only pauses that sequence, so a restart can replay it; a new one is made when none is active.
 */
#include "game/ui/shake_button.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/tween/scene_tweens.h"

namespace gallop {

GG_REGISTER(ShakeButton, Behaviour, "ShakeButton") {
    t.field("rotAng", &ShakeButton::rotAng)
        .field("rotDur", &ShakeButton::rotDur)
        .field("scaleTo", &ShakeButton::scaleTo)
        .field("isEnableAutoShake", &ShakeButton::isEnableAutoShake)
        .method("_DoShake", &ShakeButton::_DoShake)
        .method("_StopShakeTween", &ShakeButton::_StopShakeTween)
        .method("_RestartShakeTween", &ShakeButton::_RestartShakeTween);
}

void ShakeButton::created() {
    if (isEnableAutoShake) _DoShake(true);
}

void ShakeButton::_DoShake(bool isLoop) {
    SceneObject& o = object();
    auto turn = [&](float z, float d) { return tweenRotateTo(o, vec3(0, 0, z), d).ease(Ease::Linear); };
    Sequence seq;
    // With the default fields one round lasts 2 seconds: 0.3 growing, 0.6 turning, 0.1 shrinking,
    // 1 resting. The first and last turns cover half the angle of the others, so they take half of
    // rotDur and the speed stays even.
    seq.append(tweenScale(o, vec3(scaleTo), 0.3f).ease(Ease::Linear))
        .append(turn(-rotAng, rotDur * 0.5f))
        .append(turn(rotAng, rotDur))
        .append(turn(-rotAng, rotDur))
        .append(turn(rotAng, rotDur))
        .append(turn(-rotAng, rotDur))
        .append(turn(rotAng, rotDur))
        .append(turn(0, rotDur * 0.5f))
        .append(tweenScale(o, vec3(1), 0.1f).ease(Ease::Linear))
        .appendInterval(1)
        .loops(isLoop ? kEndless : 1);
    _seq = play(std::move(seq));
}

void ShakeButton::_StopShakeTween() {
    _seq.pause();
    // Pausing leaves the pose mid-shake, so rotation and scale are put back by hand.
    object().setRotation(quat(1, 0, 0, 0));
    object().setLocalScale(vec3(1));
}

void ShakeButton::_RestartShakeTween() {
    if (_seq.isActive()) {
        _seq.restart();
        _seq.play();
    } else {
        _DoShake(true);
    }
}

}  // namespace gallop
