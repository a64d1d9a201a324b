// Test helpers for tweens: a prop with plain values, a life token and tween builders, and quaternion
// comparison that treats q and -q as the same rotation.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_engine.h"

namespace gg::testing {

struct Prop {
    float x = 0;
    float y = 0;
    vec3 position{0};
    vec4 colour{1};
    quat rotation{1, 0, 0, 0};
    int writes = 0;  // setter calls of every channel
    int reads = 0;   // getter calls of every channel
    std::shared_ptr<LifeToken> life = std::make_shared<LifeToken>();

    const std::shared_ptr<LifeToken>& lifeToken() const { return life; }
    void destroy() { life->alive = false; }

    Tween moveX(float to, float duration) {
        return Tween::ofFloat(target(), getter(x), setter(x), to, duration);
    }
    Tween moveY(float to, float duration) {
        return Tween::ofFloat(target(), getter(y), setter(y), to, duration);
    }
    Tween move(const vec3& to, float duration) {
        return Tween::ofVec3(target(), getter(position), setter(position), to, duration);
    }
    Tween fade(const vec4& to, float duration) {
        return Tween::ofVec4(target(), getter(colour), setter(colour), to, duration);
    }
    Tween spin(const vec3& degrees, float duration) {
        return Tween::rotateBy(target(), getter(rotation), setter(rotation), degrees, duration);
    }
    Tween turnTo(const vec3& degrees, float duration) {
        return Tween::rotateTo(target(), getter(rotation), setter(rotation), degrees, duration);
    }

private:
    TweenTarget target() const { return TweenTarget::of(*this); }
    template <class T>
    TweenGetter<T> getter(T& field) {
        return [this, &field] {
            ++reads;
            return field;
        };
    }
    template <class T>
    TweenSetter<T> setter(T& field) {
        return [this, &field](const T& v) {
            ++writes;
            field = v;
        };
    }
};

// Advances scaled and unscaled time alike, in steps of `step` (a binary fraction keeps sums exact).
inline void run(TweenEngine& engine, float seconds, float step = 1.0f / 16) {
    for (float t = 0; t < seconds; t += step) engine.update(step, step);
}

inline ::testing::AssertionResult sameRotation(const quat& a, const quat& b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 0.99999f) return ::testing::AssertionSuccess();
    const vec3 ea = toEuler(a), eb = toEuler(b);
    return ::testing::AssertionFailure() << "rotations differ: (" << ea.x << ", " << ea.y << ", " << ea.z
                                         << ") vs (" << eb.x << ", " << eb.y << ", " << eb.z << ")";
}

}  // namespace gg::testing
