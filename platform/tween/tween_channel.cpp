#include "platform/tween/tween_channel.h"

#include <cmath>

namespace gg {

namespace {

// The rotation `q` taken `times` times, through its angle and axis so that any count costs the same.
quat power(const quat& q, float times) {
    const float angle = glm::angle(q);
    if (angle == 0 || times == 1) return times == 1 ? q : quat(1, 0, 0, 0);
    return glm::angleAxis(angle * times, glm::axis(q));
}

}  // namespace

void RotateByChannel::apply(float progress, int64_t cycles) {
    set_(fromEuler(degrees_ * (progress + static_cast<float>(cycles))) * start_);
}

void RotateToChannel::capture() {
    start_ = get_();
    // glm's slerp takes the short way itself; the per-loop change of incremental loops must too.
    const quat end = glm::dot(start_, end_) < 0 ? -end_ : end_;
    change_ = glm::normalize(end * glm::inverse(start_));
}

void RotateToChannel::apply(float progress, int64_t cycles) {
    // glm::slerp extrapolates for progress outside 0..1, which the overshooting curves need.
    quat q = glm::normalize(glm::slerp(start_, end_, progress));
    if (cycles != 0) q = power(change_, static_cast<float>(cycles)) * q;
    set_(q);
}

}  // namespace gg
