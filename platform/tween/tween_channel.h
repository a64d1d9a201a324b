// Value channels: how a tween reads its start value and writes the values between start and end, for
// floats, 2-, 3- and 4-vectors (colours) and rotations. Values flow through getter and setter callbacks,
// so the engine knows nothing of scene objects.
#pragma once
#include <cstdint>
#include <functional>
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

// Straight-line interpolation from the start value to a fixed end value.
template <class T>
class ValueChannel final : public TweenChannel {
public:
    ValueChannel(TweenGetter<T> get, TweenSetter<T> set, const T& end)
        : get_(std::move(get)), set_(std::move(set)), start_(end), end_(end) {}
    void capture() override { start_ = get_(); }
    void apply(float progress, int64_t cycles) override {
        set_(start_ + (end_ - start_) * (progress + static_cast<float>(cycles)));
    }

private:
    TweenGetter<T> get_;
    TweenSetter<T> set_;
    T start_, end_;
};

// Adds Euler angles (degrees) about the world axes over the run, through the whole angle: the partial
// turn is applied in front of the start rotation, so (0, 360, 0) is one full turn about world y.
class RotateByChannel final : public TweenChannel {
public:
    RotateByChannel(TweenGetter<quat> get, TweenSetter<quat> set, const vec3& degrees)
        : get_(std::move(get)), set_(std::move(set)), degrees_(degrees) {}
    void capture() override { start_ = get_(); }
    void apply(float progress, int64_t cycles) override;

private:
    TweenGetter<quat> get_;
    TweenSetter<quat> set_;
    vec3 degrees_;
    quat start_{1, 0, 0, 0};
};

// Turns from the start rotation to the rotation of given Euler angles (degrees) by the shortest way.
class RotateToChannel final : public TweenChannel {
public:
    RotateToChannel(TweenGetter<quat> get, TweenSetter<quat> set, const vec3& degrees)
        : get_(std::move(get)), set_(std::move(set)), end_(fromEuler(degrees)) {}
    void capture() override;
    void apply(float progress, int64_t cycles) override;

private:
    TweenGetter<quat> get_;
    TweenSetter<quat> set_;
    quat start_{1, 0, 0, 0}, end_, change_{1, 0, 0, 0};
};

}  // namespace gg
