#include "platform/render/gl/world_bounds.h"

#include <cmath>

namespace gg {

WorldBox transformBounds(const MeshBounds& local, const glm::mat4& model) {
    // Centre and half extent through the absolute matrix: the same box as transforming all corners.
    const vec3 c = local.center();
    const vec3 e = 0.5f * local.size();
    const vec3 wc = vec3(model * vec4(c, 1.0f));
    vec3 we(0.0f);
    for (int row = 0; row < 3; ++row)
        we[row] =
            std::abs(model[0][row]) * e.x + std::abs(model[1][row]) * e.y + std::abs(model[2][row]) * e.z;
    return {wc - we, wc + we};
}

Frustum::Frustum(const glm::mat4& m) {
    const vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool Frustum::intersects(const WorldBox& box) const {
    for (const vec4& p : planes) {
        // The box corner furthest along the plane's normal.
        const vec3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                       p.z >= 0 ? box.max.z : box.min.z);
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

}  // namespace gg
