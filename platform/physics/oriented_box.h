// Oriented boxes in world space and the exact tests on them: overlap by separating axes, where a ray
// enters a box, and the axis-aligned bounds the broadphase files them by. Computed in double precision.
#pragma once
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace gg {

struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation = glm::identity<glm::quat>();
};

// Axis-aligned bounds; boundsOf rounds outwards, so they always contain the box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Two boxes overlap when they cannot be pulled apart by moving one of them no more than kTouchSlop
// along some separating axis; so boxes that touch, or overlap by less than this, do not.
inline constexpr double kTouchSlop = 1e-5;

// Empty when the box is usable (finite numbers, no negative half extent, a non-zero rotation),
// otherwise what is wrong with it.
std::string boxProblem(const OrientedBox& box);

Bounds boundsOf(const OrientedBox& box);
bool boundsOverlap(const Bounds& a, const Bounds& b);

// Separating-axis test over the 15 axes: the 3 face normals of each box and the 9 edge cross products.
// Cross products of (nearly) parallel edges are skipped: the face normals already decide those cases.
bool boxesOverlap(const OrientedBox& a, const OrientedBox& b);

struct BoxEntry {
    double distance;
    glm::dvec3 normal;  // unit, outward from the face the ray enters through
};

// Where a ray from outside enters the box. A box whose surface lies within `skin` of the origin, or
// that holds the origin, is not entered: a ray cast from a surface does not hit that surface again.
std::optional<BoxEntry> rayEntry(const OrientedBox& box, const glm::dvec3& origin,
                                 const glm::dvec3& unitDirection, double skin);

}  // namespace gg
