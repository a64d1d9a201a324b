/*
 * Casts a ray straight down from a point and returns the nearest triangle hit within reach, or
 * nothing. World boxes reject meshes cheaply before the triangles are tested in mesh space, so
 * each box must enclose its transformed mesh. Models must be invertible and mesh pointers not
 * null.
 */
#include "platform/render/gl/ground_probe.h"

#include <cmath>

namespace gg {

namespace {
// Moller-Trumbore, both faces: the distance along `dir` to the triangle, if it is hit ahead.
std::optional<float> hitTriangle(const vec3& o, const vec3& dir, const vec3& a, const vec3& b,
                                 const vec3& c) {
    const vec3 e1 = b - a, e2 = c - a;
    const vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    // The ray runs parallel to the triangle, or the triangle has no area; dividing would blow up.
    // The sign of det is not tested, which is what lets both faces count.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    const vec3 s = o - a;
    const float u = glm::dot(s, p) * inv;
    // u and v are barycentric weights; a point inside has both at least 0 and a sum of at most 1.
    if (u < 0 || u > 1) return std::nullopt;
    const vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) * inv;
    if (v < 0 || u + v > 1) return std::nullopt;
    const float t = glm::dot(e2, q) * inv;
    if (t < 0) return std::nullopt;
    return t;
}
}  // namespace

std::optional<GroundHit> probeGround(const std::vector<ProbeMesh>& meshes, const vec3& from,
                                     float maxDistance) {
    std::optional<GroundHit> best;
    for (const ProbeMesh& pm : meshes) {
        const WorldBox& b = pm.box;
        // The ray is vertical, so x and z never change and must already lie within the box.
        if (from.x < b.min.x || from.x > b.max.x || from.z < b.min.z || from.z > b.max.z) continue;
        if (b.min.y > from.y || b.max.y < from.y - maxDistance) continue;
        // Even this box's top is below the best hit, so nothing in it can be higher.
        if (best && b.max.y < best->point.y) continue;
        // In the mesh's own space the ray is still a line; its parameter stays the world distance
        // when measured against the transformed direction.
        const glm::mat4 inv = glm::inverse(pm.model);
        const vec3 o = vec3(inv * vec4(from, 1.0f));
        // Left unnormalised on purpose: under a scale of 2 it is (0, -0.5, 0), so ground 10 below
        // is 5 away in mesh space and t is still 10.
        const vec3 d = vec3(inv * vec4(0, -1, 0, 0));
        const auto& pos = pm.mesh->positions;
        const auto& idx = pm.mesh->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const vec3& a = pos[idx[i]];
            const vec3& bb = pos[idx[i + 1]];
            const vec3& c = pos[idx[i + 2]];
            const auto t = hitTriangle(o, d, a, bb, c);
            // On equal distances the first triangle found stays.
            if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
            // Taking the normal from world-space corners keeps it right under uneven scaling, with
            // no separate normal matrix.
            const vec3 wa = vec3(pm.model * vec4(a, 1.0f));
            const vec3 wb = vec3(pm.model * vec4(bb, 1.0f));
            const vec3 wc = vec3(pm.model * vec4(c, 1.0f));
            vec3 n = glm::cross(wb - wa, wc - wa);
            const float len = glm::length(n);
            n = len > 0 ? n / len : vec3(0, 1, 0);
            // Winding or a mirrored model can turn the normal down; the result has to face up.
            if (n.y < 0) n = -n;
            best = GroundHit{from - vec3(0, *t, 0), n, *t};
        }
    }
    return best;
}

}  // namespace gg
