/*
 * Builds tween descriptions and refuses bad input with an exception while the caller is still
 * setting them up, not once they play. The factories wrap a getter and a setter in a channel and
 * pass it to the one private constructor, which checks the channel and the duration. RunningTween
 * later moves the target, channel and callback out of the description, so a tween is used up by
 * playing it.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace gg {

namespace {

template <class T>
std::unique_ptr<TweenChannel> valueChannel(TweenGetter<T> get, TweenSetter<T> set, const T& to) {
    // Checked here because calling an empty function would otherwise fail only when the value is
    // first read or written.
    if (!get || !set) throw std::invalid_argument("a tween needs both a getter and a setter");
    return std::make_unique<ValueChannel<T>>(std::move(get), std::move(set), to);
}

template <class Channel>
std::unique_ptr<TweenChannel> rotationChannel(TweenGetter<quat> get, TweenSetter<quat> set,
                                              const vec3& degrees) {
    if (!get || !set) throw std::invalid_argument("a tween needs both a getter and a setter");
    return std::make_unique<Channel>(std::move(get), std::move(set), degrees);
}

}  // namespace

Tween::Tween(TweenTarget target, std::unique_ptr<TweenChannel> channel, float duration)
    : target_(std::move(target)), channel_(std::move(channel)), duration_(duration) {
    // Tests the member, since the parameter has already been moved from.
    if (!channel_) throw std::invalid_argument("a tween needs a value channel");
    // Zero and negative durations are accepted: such a run jumps to its end as it begins. NaN
    // would make every later comparison with the duration false.
    if (std::isnan(duration_)) throw std::invalid_argument("a tween's duration is not a number");
}

Tween Tween::ofFloat(TweenTarget target, TweenGetter<float> get, TweenSetter<float> set, float to,
                     float duration) {
    return Tween(std::move(target), valueChannel(std::move(get), std::move(set), to), duration);
}
Tween Tween::ofVec2(TweenTarget target, TweenGetter<vec2> get, TweenSetter<vec2> set, const vec2& to,
                    float duration) {
    return Tween(std::move(target), valueChannel(std::move(get), std::move(set), to), duration);
}
Tween Tween::ofVec3(TweenTarget target, TweenGetter<vec3> get, TweenSetter<vec3> set, const vec3& to,
                    float duration) {
    return Tween(std::move(target), valueChannel(std::move(get), std::move(set), to), duration);
}
Tween Tween::ofVec4(TweenTarget target, TweenGetter<vec4> get, TweenSetter<vec4> set, const vec4& to,
                    float duration) {
    return Tween(std::move(target), valueChannel(std::move(get), std::move(set), to), duration);
}
// Angles are scaled before they become a rotation, so nothing is shortened: 90 degrees at progress
// 0.5 of incremental loop 2 gives 90 * 2.5 = 225.
Tween Tween::rotateBy(TweenTarget target, TweenGetter<quat> get, TweenSetter<quat> set,
                      const vec3& eulerDegrees, float duration) {
    return Tween(std::move(target),
                 rotationChannel<RotateByChannel>(std::move(get), std::move(set), eulerDegrees), duration);
}
// Incremental loops add the same short turn again for each loop done.
Tween Tween::rotateTo(TweenTarget target, TweenGetter<quat> get, TweenSetter<quat> set,
                      const vec3& eulerDegrees, float duration) {
    return Tween(std::move(target),
                 rotationChannel<RotateToChannel>(std::move(get), std::move(set), eulerDegrees), duration);
}
Tween Tween::custom(TweenTarget target, std::unique_ptr<TweenChannel> channel, float duration) {
    return Tween(std::move(target), std::move(channel), duration);
}

Tween& Tween::loops(int count, LoopKind kind) & {
    if (count < kEndless) throw std::invalid_argument("loop count " + std::to_string(count) + " is below -1");
    // After this the count is either kEndless or at least 1, which lets RunningTween take loops_ -
    // 1 as the index of the last loop.
    loops_ = count == 0 ? 1 : count;
    loopKind_ = kind;
    return *this;
}

}  // namespace gg
