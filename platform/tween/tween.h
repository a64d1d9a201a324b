// A tween as the caller describes it: what it drives (a value channel on a target), to where, over how
// long, and how (easing, loops, clock, completion). Nothing moves until it is handed to
// TweenEngine::play, which starts it at once, or put into a Sequence.
#pragma once
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_channel.h"
#include "platform/tween/tween_options.h"
#include "platform/tween/tween_target.h"

namespace gg {

class Tween {
public:
    // Drive a value from its current reading to `to` over `duration` seconds.
    static Tween ofFloat(TweenTarget target, TweenGetter<float> get, TweenSetter<float> set, float to,
                         float duration);
    static Tween ofVec2(TweenTarget target, TweenGetter<vec2> get, TweenSetter<vec2> set, const vec2& to,
                        float duration);
    static Tween ofVec3(TweenTarget target, TweenGetter<vec3> get, TweenSetter<vec3> set, const vec3& to,
                        float duration);
    static Tween ofVec4(TweenTarget target, TweenGetter<vec4> get, TweenSetter<vec4> set, const vec4& to,
                        float duration);
    // Add Euler angles (degrees) about the world axes to the current rotation, through the whole angle.
    static Tween rotateBy(TweenTarget target, TweenGetter<quat> get, TweenSetter<quat> set,
                          const vec3& eulerDegrees, float duration);
    // Turn to the rotation of the given Euler angles (degrees) by the shortest way.
    static Tween rotateTo(TweenTarget target, TweenGetter<quat> get, TweenSetter<quat> set,
                          const vec3& eulerDegrees, float duration);
    // Any other channel.
    static Tween custom(TweenTarget target, std::unique_ptr<TweenChannel> channel, float duration);

    Tween(Tween&&) noexcept = default;
    Tween& operator=(Tween&&) noexcept = default;

    // Settings, chainable on a temporary or a named tween.
    Tween& ease(Ease e) & {
        ease_ = e;
        return *this;
    }
    Tween&& ease(Ease e) && { return std::move(ease(e)); }
    // `count` plays in all; kEndless (-1) repeats for ever, 0 counts as 1. Below -1 is refused.
    Tween& loops(int count, LoopKind kind = LoopKind::Restart) &;
    Tween&& loops(int count, LoopKind kind = LoopKind::Restart) && { return std::move(loops(count, kind)); }
    Tween& unscaled(bool on = true) & {
        timeBase_ = on ? TimeBase::Unscaled : TimeBase::Scaled;
        return *this;
    }
    Tween&& unscaled(bool on = true) && { return std::move(unscaled(on)); }
    // Runs once after the last loop; never for endless loops or killed tweens.
    Tween& onComplete(std::function<void()> callback) & {
        onComplete_ = std::move(callback);
        return *this;
    }
    Tween&& onComplete(std::function<void()> callback) && {
        return std::move(onComplete(std::move(callback)));
    }

    const TweenTarget& target() const { return target_; }
    float duration() const { return duration_; }
    Ease easing() const { return ease_; }
    int loopCount() const { return loops_; }
    LoopKind loopKind() const { return loopKind_; }
    TimeBase timeBase() const { return timeBase_; }

private:
    Tween(TweenTarget target, std::unique_ptr<TweenChannel> channel, float duration);
    friend class RunningTween;

    TweenTarget target_;
    std::unique_ptr<TweenChannel> channel_;
    float duration_;
    Ease ease_ = kDefaultEase;
    int loops_ = 1;
    LoopKind loopKind_ = LoopKind::Restart;
    TimeBase timeBase_ = TimeBase::Scaled;
    std::function<void()> onComplete_;
};

}  // namespace gg
