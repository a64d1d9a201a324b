/*
 * Converts between Euler degrees and quaternions, and steps or blends values. Both conversions
 * rest on the same product, Ry * Rx * Rz, so changing the order in one means changing it in the
 * other. The blends pass t through clamp01 and therefore never overshoot.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace gg {

quat fromEuler(const vec3& d) {
    // Turning about one axis is the common case (a spin about y): skip the other two.
    // Many objects turn by the same step in one frame, so the last such rotation is remembered.
    if (d.x == 0 && d.z == 0) {
        // The starting angle and quaternion must agree, since a first call with y = 0 returns
        // lastQ without computing it.
        static thread_local float lastY = 0;
        static thread_local quat lastQ(1, 0, 0, 0);
        if (d.y != lastY) {
            lastY = d.y;
            lastQ = glm::angleAxis(glm::radians(d.y), vec3(0, 1, 0));
        }
        return lastQ;
    }
    const vec3 r = glm::radians(d);
    const quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
    const quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
    const quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
    return qy * qx * qz;
}

vec3 toEuler(const quat& qIn) {
    const quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // In this product m[2][1] is -sin(x); the clamp keeps rounding from pushing asin out of its
    // domain into NaN.
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at +90 or -90, y and z turn about the same axis, so z is set to 0 and y carries
        // both: (90, 30, 10) comes back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle would otherwise come out as nearly 360 instead of 0.
        if (deg >= 359.9999f) deg = 0;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
vec3 lerp(const vec3& a, const vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}

quat nlerp(const quat& a, const quat& b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter arc.
    const float sign = glm::dot(a, b) < 0 ? -1.0f : 1.0f;
    return glm::normalize(a * (1 - t) + (b * sign) * t);
}

quat slerp(const quat& a, const quat& b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

vec3 moveTowards(const vec3& from, const vec3& to, float maxStep) {
    const vec3 d = to - from;
    const float dist = glm::length(d);
    // Returning to itself lands exactly on the target and avoids dividing by a zero length.
    if (dist <= maxStep || dist == 0.0f) return to;
    return from + d / dist * maxStep;
}

float moveTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

bool nearlyEqual(const vec3& a, const vec3& b) {
    const vec3 d = a - b;
    // Compares squared lengths, 1e-5 squared being 1e-10, which saves a square root.
    return glm::dot(d, d) < 1e-10f;
}

vec3 reflect(const vec3& d, const vec3& n) {
    return d - 2.0f * glm::dot(d, n) * n;
}

}  // namespace gg
