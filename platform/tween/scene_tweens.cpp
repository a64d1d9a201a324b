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

namespace {
// Getters and setters hold a safe reference: a destroyed object makes the tween drop, not crash.
template <class F>
auto guardedObject(SceneObject& o, F&& f) {
    return [ref = Ref<SceneObject>(&o), f](auto... args) {
        using R = decltype(f(*ref, args...));
        if (!ref) return R();
        return f(*ref, args...);
    };
}
}  // namespace

Tween tweenScale(SceneObject& o, const vec3& to, float d) {
    return Tween::ofVec3(TweenTarget::of(o), guardedObject(o, [](SceneObject& s) { return s.localScale(); }),
                         guardedObject(o, [](SceneObject& s, const vec3& v) { s.setLocalScale(v); }), to, d);
}

Tween tweenPosition(SceneObject& o, const vec3& to, float d) {
    return Tween::ofVec3(TweenTarget::of(o), guardedObject(o, [](SceneObject& s) { return s.position(); }),
                         guardedObject(o, [](SceneObject& s, const vec3& v) { s.setPosition(v); }), to, d);
}

namespace {
// One axis of the world position; the setter rewrites only that component, so tweens on different
// axes of one object combine.
Tween tweenAxis(SceneObject& o, int axis, float to, float d) {
    return Tween::ofFloat(TweenTarget::of(o),
                          guardedObject(o, [axis](SceneObject& s) { return s.position()[axis]; }),
                          guardedObject(o,
                                        [axis](SceneObject& s, float v) {
                                            vec3 p = s.position();
                                            p[axis] = v;
                                            s.setPosition(p);
                                        }),
                          to, d);
}
}  // namespace

Tween tweenPositionX(SceneObject& o, float to, float d) {
    return tweenAxis(o, 0, to, d);
}
Tween tweenPositionY(SceneObject& o, float to, float d) {
    return tweenAxis(o, 1, to, d);
}
Tween tweenPositionZ(SceneObject& o, float to, float d) {
    return tweenAxis(o, 2, to, d);
}

Tween tweenLocalPosition(SceneObject& o, const vec3& to, float d) {
    return Tween::ofVec3(
        TweenTarget::of(o), guardedObject(o, [](SceneObject& s) { return s.localPosition(); }),
        guardedObject(o, [](SceneObject& s, const vec3& v) { s.setLocalPosition(v); }), to, d);
}

Tween tweenRotateBy(SceneObject& o, const vec3& e, float d) {
    return Tween::rotateBy(TweenTarget::of(o), guardedObject(o, [](SceneObject& s) { return s.rotation(); }),
                           guardedObject(o, [](SceneObject& s, const quat& q) { s.setRotation(q); }), e, d);
}

Tween tweenRotateTo(SceneObject& o, const vec3& e, float d) {
    return Tween::rotateTo(TweenTarget::of(o), guardedObject(o, [](SceneObject& s) { return s.rotation(); }),
                           guardedObject(o, [](SceneObject& s, const quat& q) { s.setRotation(q); }), e, d);
}

Tween tweenFloat(const Referable& owner, TweenGetter<float> get, TweenSetter<float> set, float to, float d) {
    return Tween::ofFloat(TweenTarget::of(owner), std::move(get), std::move(set), to, d);
}

}  // namespace gg
