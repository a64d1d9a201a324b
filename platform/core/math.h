// Small maths of the engine on top of glm: Euler angles in degrees, clamped interpolation,
// move-towards, vector equality and reflection. World y is up; the handedness is glm's (right-handed):
// a rotation of +90 degrees about +y turns +z into +x.
#pragma once
#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace gg {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Rotation from Euler angles in degrees, applied about z, then x, then y (yaw last).
quat fromEuler(const vec3& degrees);
// Euler angles in degrees (each 0..360) of a rotation, the inverse of fromEuler.
vec3 toEuler(const quat& q);

float lerp(float a, float b, float t);  // t clamped to 0..1
vec3 lerp(const vec3& a, const vec3& b, float t);
quat nlerp(const quat& a, const quat& b, float t);  // normalised linear, shortest way, t clamped
quat slerp(const quat& a, const quat& b, float t);  // spherical, t clamped
vec3 moveTowards(const vec3& from, const vec3& to, float maxStep);
float moveTowards(float from, float to, float maxStep);
// Two vectors are equal when their distance is below 0.00001.
bool nearlyEqual(const vec3& a, const vec3& b);
vec3 reflect(const vec3& direction, const vec3& unitNormal);
float clamp01(float v);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    vec4 toVec4() const { return {r, g, b, a}; }
    static Color fromVec4(const vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace gg
