#include "platform/tween/scene_tweens.h"

#include "platform/core/world.h"

namespace gg {

TweenSystem::TweenSystem(World& world) {
    world.addSystem(FrameStage::Tweens, [this, &world] {
        engine_.update(world.time().deltaTime, world.time().unscaledDeltaTime);
    });
}

TweenSystem& TweenSystem::of(World& world) {
    return world.service<TweenSystem>();
}

TweenEngine& tweens() {
    return TweenSystem::of(World::current()).engine();
}
TweenHandle play(Tween tween) {
    return tweens().play(std::move(tween));
}
TweenHandle play(Sequence sequence) {
    return tweens().play(std::move(sequence));
}
int killTweens(const SceneObject& target, bool complete) {
    return tweens().killTarget(&target, complete);
}

vec3 worldPositionOf(const SceneObject& o) {
    const SceneObject* parent = o.parent();
    if (!parent) return o.localPosition();
    // The last column of parent x local, summed in the order the world placement sums it, so the
    // numbers are the same as position() gives; the object's own rotation and scale play no part.
    const glm::mat4 m = parent->localToWorld();
    const vec3& l = o.localPosition();
    return vec3(m[0] * l.x + m[1] * l.y + m[2] * l.z + m[3] * 1.0f);
}

namespace {
// Scene-object tweens reach the object directly: a safe reference and a plain access struct instead of
// a getter and a setter callback, so a write is one virtual call. A destroyed object makes the tween
// drop (the engine sees its target die first), and a write to a dead reference does nothing.
template <class T, class Get, class Set>
struct ObjectAccess {
    Ref<SceneObject> ref;
    [[no_unique_address]] Get getter;
    [[no_unique_address]] Set setter;
    T get() const {
        SceneObject* o = ref.get();
        return o ? getter(*o) : T();
    }
    void set(const T& v) const {
        if (SceneObject* o = ref.get()) setter(*o, v);
    }
};

template <class T, class Get, class Set>
Tween objectTween(SceneObject& o, Get get, Set set, const T& to, float d) {
    using Access = ObjectAccess<T, Get, Set>;
    return Tween::custom(
        TweenTarget::of(o),
        std::make_unique<ValueChannel<T, Access>>(Access{Ref<SceneObject>(&o), get, set}, to), d);
}

template <template <class> class Channel, class Get, class Set>
Tween rotationTween(SceneObject& o, Get get, Set set, const vec3& degrees, float d) {
    using Access = ObjectAccess<quat, Get, Set>;
    return Tween::custom(TweenTarget::of(o),
                         std::make_unique<Channel<Access>>(Access{Ref<SceneObject>(&o), get, set}, degrees),
                         d);
}

constexpr auto kRotation = [](SceneObject& s) { return s.rotation(); };
constexpr auto kSetRotation = [](SceneObject& s, const quat& q) { s.setRotation(q); };

// One axis of the world position; the setter rewrites only that component, so tweens on different
// axes of one object combine.
template <int Axis>
Tween tweenAxis(SceneObject& o, float to, float d) {
    return objectTween(
        o, [](SceneObject& s) { return s.position()[Axis]; },
        [](SceneObject& s, float v) {
            vec3 p = worldPositionOf(s);
            p[Axis] = v;
            s.setPosition(p);
        },
        to, d);
}
}  // namespace

Tween tweenScale(SceneObject& o, const vec3& to, float d) {
    return objectTween(
        o, [](SceneObject& s) { return s.localScale(); },
        [](SceneObject& s, const vec3& v) { s.setLocalScale(v); }, to, d);
}

Tween tweenPosition(SceneObject& o, const vec3& to, float d) {
    return objectTween(
        o, [](SceneObject& s) { return s.position(); },
        [](SceneObject& s, const vec3& v) { s.setPosition(v); }, to, d);
}

Tween tweenPositionX(SceneObject& o, float to, float d) {
    return tweenAxis<0>(o, to, d);
}
Tween tweenPositionY(SceneObject& o, float to, float d) {
    return tweenAxis<1>(o, to, d);
}
Tween tweenPositionZ(SceneObject& o, float to, float d) {
    return tweenAxis<2>(o, to, d);
}

Tween tweenLocalPosition(SceneObject& o, const vec3& to, float d) {
    return objectTween(
        o, [](SceneObject& s) { return s.localPosition(); },
        [](SceneObject& s, const vec3& v) { s.setLocalPosition(v); }, to, d);
}

Tween tweenRotateBy(SceneObject& o, const vec3& e, float d) {
    return rotationTween<BasicRotateByChannel>(o, kRotation, kSetRotation, e, d);
}

Tween tweenRotateTo(SceneObject& o, const vec3& e, float d) {
    return rotationTween<BasicRotateToChannel>(o, kRotation, kSetRotation, e, d);
}

// The two functions are passed on without the guard used above, so what they capture must stay
// valid while the tween can call them.
Tween tweenFloat(const Referable& owner, TweenGetter<float> get, TweenSetter<float> set, float to, float d) {
    return Tween::ofFloat(TweenTarget::of(owner), std::move(get), std::move(set), to, d);
}

}  // namespace gg
