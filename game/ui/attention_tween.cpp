/*
 * Builds one endless back-and-forth sequence at creation and then only pauses or restarts it. The
 * rest pose is saved before the sequence exists, and both Pause and Restart return to it. When
 * there is no active loop, those two calls set autoPlay instead, which creation reads to decide
 * whether the new loop runs.
 */
#include "game/ui/attention_tween.h"

#include "platform/core/type_registry.h"
#include "platform/tween/scene_tweens.h"

namespace gg {

GG_REGISTER(AttentionTween, Behaviour, "AttentionTween") {
    t.field("scaleTo", &AttentionTween::scaleTo)
        .field("duration", &AttentionTween::duration)
        .field("wiggleAngle", &AttentionTween::wiggleAngle)
        .field("autoPlay", &AttentionTween::autoPlay)
        .method("Restart", &AttentionTween::Restart)
        .method("Pause", &AttentionTween::Pause);
}

void AttentionTween::created() {
    restScale_ = object().localScale();
    restRotation_ = object().rotation();
    build();
    // A paused loop is still active, so the first Restart finds it and replays it rather than
    // building another.
    if (!autoPlay) _loop.pause();
}

void AttentionTween::build() {
    SceneObject& o = object();
    Sequence seq;
    seq.append(tweenScale(o, scaleTo, duration).ease(Ease::InOutSine));
    if (wiggleAngle != 0) {
        // With duration 0.5 the step is 0.125: tilt one way until 0.125, swing to the other side
        // until 0.375, upright again at 0.5. The middle swing covers twice the angle, so it gets
        // two steps and keeps the same speed.
        const float step = duration / 4;
        seq.insert(0, tweenRotateTo(o, vec3(0, 0, wiggleAngle), step).ease(Ease::Linear))
            .insert(step, tweenRotateTo(o, vec3(0, 0, -wiggleAngle), step * 2).ease(Ease::Linear))
            .insert(step * 3, tweenRotateTo(o, vec3(0), step).ease(Ease::Linear));
    }
    _loop = play(std::move(seq.loops(kEndless, LoopKind::Yoyo)));
}

void AttentionTween::Restart() {
    // Not yet shown: the loop is made at creation, which then plays it at once.
    if (!_loop.isActive()) {
        autoPlay = true;
        if (object().isShown()) build();
        return;
    }
    // Reset the pose first, so the replay starts from rest wherever the last one stopped.
    object().setLocalScale(restScale_);
    object().setRotation(restRotation_);
    _loop.restart();
    _loop.play();
}

void AttentionTween::Pause() {
    if (!_loop.isActive()) {
        // Remembered for creation, which will then leave the new loop paused.
        autoPlay = false;
        return;
    }
    _loop.pause();
    // Stopped mid-pulse the button would stay tilted and grown for as long as it waits.
    object().setLocalScale(restScale_);
    object().setRotation(restRotation_);
}

}  // namespace gg
