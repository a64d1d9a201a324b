// Axis-aligned boxes in world space for the renderer's CPU side: a mesh's bounds carried through its
// placement, the view frustum's planes and the test of one against the other (culling).
#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace gg {

struct WorldBox {
    vec3 min{0.0f}, max{0.0f};
    vec3 center() const { return 0.5f * (min + max); }
    vec3 size() const { return max - min; }
};

// The box around `local` after `model` (exact for the corners, so never too small).
WorldBox transformBounds(const MeshBounds& local, const glm::mat4& model);

// Six planes (a, b, c, d with a x + b y + c z + d >= 0 inside) from a view-projection matrix with
// depth -1..1.
struct Frustum {
    std::array<vec4, 6> planes;
    explicit Frustum(const glm::mat4& viewProjection);
    bool intersects(const WorldBox& box) const;
};

}  // namespace gg
