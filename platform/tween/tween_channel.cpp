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

quat rotateByAt(const vec3& degrees, const quat& start, float progress, int64_t cycles) {
    return fromEuler(degrees * (progress + static_cast<float>(cycles))) * start;
}

quat rotateToChange(const quat& start, const quat& end) {
    // glm's slerp takes the short way itself; the per-loop change of incremental loops must too.
    const quat e = glm::dot(start, end) < 0 ? -end : end;
    return glm::normalize(e * glm::inverse(start));
}

quat rotateToAt(const quat& start, const quat& end, const quat& change, float progress, int64_t cycles) {
    // glm::slerp extrapolates for progress outside 0..1, which the overshooting curves need.
    quat q = glm::normalize(glm::slerp(start, end, progress));
    if (cycles != 0) q = power(change, static_cast<float>(cycles)) * q;
    return q;
}

}  // namespace gg
