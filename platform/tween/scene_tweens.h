// Tweens on scene objects, and the per-World tween service that updates every running tween once a
// frame, after the per-frame hooks, with the frame's scaled and real steps. A tween plays from the
// moment it is handed to play(); settings (easing, loops, unscaled, completion) are chained before:
//   gg::play(gg::tweenScale(obj, {1, 1, 1}, 0.3f).ease(gg::Ease::OutBack));
#pragma once
#include "platform/core/scene_object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tween_handle.h"

namespace gg {

class World;

class TweenSystem {
public:
    explicit TweenSystem(World& world);
    static TweenSystem& of(World& world);
    TweenEngine& engine() { return engine_; }

private:
    TweenEngine engine_;
};

// The current World's tween engine.
TweenEngine& tweens();
TweenHandle play(Tween tween);
TweenHandle play(Sequence sequence);
// Kills every tween and sequence that animates the object, without completing them.
int killTweens(const SceneObject& target, bool complete = false);

// The object's world position as position() gives it, without building its whole world placement:
// a tween on one axis reads the other two each frame, often just after a rotation tween made the
// object's cached placement stale.
vec3 worldPositionOf(const SceneObject& o);

// Local scale to `to`.
Tween tweenScale(SceneObject& o, const vec3& to, float duration);
// World position, all axes or one.
Tween tweenPosition(SceneObject& o, const vec3& to, float duration);
Tween tweenPositionX(SceneObject& o, float to, float duration);
Tween tweenPositionY(SceneObject& o, float to, float duration);
Tween tweenPositionZ(SceneObject& o, float to, float duration);
Tween tweenLocalPosition(SceneObject& o, const vec3& to, float duration);
// Adds Euler degrees about the world axes, through the whole angle ((0, 360, 0) is one full turn).
Tween tweenRotateBy(SceneObject& o, const vec3& eulerDegrees, float duration);
// Turns the world rotation to the given Euler angles by the shortest way.
Tween tweenRotateTo(SceneObject& o, const vec3& eulerDegrees, float duration);
// Any float of an engine object through a getter and a setter; the tween dies with `owner`.
Tween tweenFloat(const Referable& owner, TweenGetter<float> get, TweenSetter<float> set, float to,
                 float duration);

}  // namespace gg
