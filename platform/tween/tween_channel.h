// Value channels: how a tween reads its start value and writes the values between start and end, for
// floats, 2-, 3- and 4-vectors (colours) and rotations. Values flow through getter and setter callbacks,
// so the engine knows nothing of scene objects.
#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/math.h"

namespace gg {

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;

class TweenChannel {
public:
    virtual ~TweenChannel() = default;
    // Reads the start value from the target.
    virtual void capture() = 0;
    // Writes the value at eased progress `progress` (0 start, 1 end; Back and Elastic go beyond) of the
    // loop that has `cycles` whole changes before it (nonzero for incremental loops only).
    virtual void apply(float progress, int64_t cycles) = 0;
};

// The rotations of the two rotation channels at eased progress `progress` of the loop with `cycles`
// whole changes before it.
quat rotateByAt(const vec3& degrees, const quat& start, float progress, int64_t cycles);
quat rotateToChange(const quat& start, const quat& end);  // the per-loop change, taken the short way
quat rotateToAt(const quat& start, const quat& end, const quat& change, float progress, int64_t cycles);

// How a channel reaches its value: through a getter and a setter callback. Channels take the access
// as a template argument so that engine objects can be reached directly (scene_tweens.cpp), without
// two callbacks per write; the arithmetic is the same either way.
template <class T>
struct CallbackAccess {
    TweenGetter<T> get_;
    TweenSetter<T> set_;
    T get() const { return get_(); }
    void set(const T& v) const { set_(v); }
};

// Straight-line interpolation from the start value to a fixed end value.
template <class T, class Access = CallbackAccess<T>>
class ValueChannel final : public TweenChannel {
public:
    ValueChannel(Access access, const T& end) : access_(std::move(access)), start_(end), end_(end) {}
    ValueChannel(TweenGetter<T> get, TweenSetter<T> set,
                 const T& end) requires std::is_same_v<Access, CallbackAccess<T>>
        : ValueChannel(Access{std::move(get), std::move(set)}, end) {}
    void capture() override { start_ = access_.get(); }
    void apply(float progress, int64_t cycles) override {
        access_.set(start_ + (end_ - start_) * (progress + static_cast<float>(cycles)));
    }

private:
    Access access_;
    T start_, end_;
};

// Adds Euler angles (degrees) about the world axes over the run, through the whole angle: the partial
// turn is applied in front of the start rotation, so (0, 360, 0) is one full turn about world y.
template <class Access = CallbackAccess<quat>>
class BasicRotateByChannel final : public TweenChannel {
public:
    BasicRotateByChannel(Access access, const vec3& degrees)
        : access_(std::move(access)), degrees_(degrees) {}
    BasicRotateByChannel(TweenGetter<quat> get, TweenSetter<quat> set,
                         const vec3& degrees) requires std::is_same_v<Access, CallbackAccess<quat>>
        : BasicRotateByChannel(Access{std::move(get), std::move(set)}, degrees) {}
    void capture() override { start_ = access_.get(); }
    void apply(float progress, int64_t cycles) override {
        access_.set(rotateByAt(degrees_, start_, progress, cycles));
    }

private:
    Access access_;
    vec3 degrees_;
    quat start_{1, 0, 0, 0};
};

// Turns from the start rotation to the rotation of given Euler angles (degrees) by the shortest way.
template <class Access = CallbackAccess<quat>>
class BasicRotateToChannel final : public TweenChannel {
public:
    BasicRotateToChannel(Access access, const vec3& degrees)
        : access_(std::move(access)), end_(fromEuler(degrees)) {}
    BasicRotateToChannel(TweenGetter<quat> get, TweenSetter<quat> set,
                         const vec3& degrees) requires std::is_same_v<Access, CallbackAccess<quat>>
        : BasicRotateToChannel(Access{std::move(get), std::move(set)}, degrees) {}
    void capture() override {
        start_ = access_.get();
        change_ = rotateToChange(start_, end_);
    }
    void apply(float progress, int64_t cycles) override {
        access_.set(rotateToAt(start_, end_, change_, progress, cycles));
    }

private:
    Access access_;
    quat start_{1, 0, 0, 0}, end_, change_{1, 0, 0, 0};
};

using RotateByChannel = BasicRotateByChannel<>;
using RotateToChannel = BasicRotateToChannel<>;

}  // namespace gg
