/*
 * Combines overlapping slow-motion dips into one clock factor, the smallest of them, and drops
 * each dip when its real time runs out.
 */
#include "platform/core/time_dips.h"

#include <algorithm>
#include <cmath>

namespace gg {

namespace {
// Smoothstep: the clock stays slow a moment, then comes back without a jolt.
float Factor(float depth, float seconds, float age) {
    // With depth 0.2 at half time, t is 0.5, the curve gives 0.5 and the factor is 0.6.
    const float t = std::clamp(age / seconds, 0.0f, 1.0f);
    return depth + (1.0f - depth) * t * t * (3.0f - 2.0f * t);
}
}  // namespace

void TimeDips::dip(float depth, float seconds) {
    // The negated comparisons also reject NaN.
    if (!(depth > 0.0f && depth <= 1.0f) || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
    dips_.push_back({depth, seconds, 0.0f});
}

float TimeDips::upcoming() const {
    float f = 1.0f;
    for (const Dip& d : dips_) f = std::min(f, Factor(d.depth, d.seconds, d.age));
    return f;
}

float TimeDips::advance(float realStep) {
    // Read before ageing, so a new dip's first step gets its full depth.
    const float f = upcoming();
    for (Dip& d : dips_) d.age += realStep;
    std::erase_if(dips_, [](const Dip& d) { return d.age >= d.seconds; });
    return f;
}

}  // namespace gg
