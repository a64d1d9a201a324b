// Finds the ground under a character for its blob shadow: a ray straight down against the triangles
// of the drawn meshes, keeping the highest surface below the start point.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/world_bounds.h"
#include "platform/render/mesh.h"

namespace gg {

struct ProbeMesh {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    WorldBox box;
};

struct GroundHit {
    vec3 point{0.0f};
    vec3 normal{0, 1, 0};  // the surface's, facing up
    float distance = 0;    // below the start point
};

std::optional<GroundHit> probeGround(const std::vector<ProbeMesh>& meshes, const vec3& from,
                                     float maxDistance);

}  // namespace gg
