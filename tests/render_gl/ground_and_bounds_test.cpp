// The renderer's CPU geometry: culling boxes, the frustum test and the ground probe under shadows.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/ground_probe.h"
#include "platform/render/gl/world_bounds.h"
#include "platform/render/mesh_primitives.h"

namespace gg {
namespace {

TEST(WorldBounds, RotatedAndMovedBoxStillHoldsEveryCorner) {
    // Turned 45 degrees about y, the corner at (1, 1) in x and z swings onto an axis, sqrt(2) =
    // 1.414 from the centre. The box then spans 10 - 1.414 to 10 + 1.414 in x and -1.414 to 1.414
    // in z, while y stays within -1 and 1. The matrix product rotates first and moves second;
    // swapped, the box would swing around the origin.
    const MeshBounds local{{-1, -1, -1}, {1, 1, 1}};
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), vec3(10, 0, 0)) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), vec3(0, 1, 0));
    const WorldBox b = transformBounds(local, m);
    EXPECT_NEAR(b.min.x, 10 - std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.max.z, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.max.y, 1, 1e-4f);
}

TEST(Frustum, KeepsBoxesInViewAndDropsThoseBehindBesideAndBeyond) {
    // A left-handed projection looks along +z, so the box at z = -5 is behind the eye. At z = 10
    // the view is 10 * tan(30 degrees) * 0.5 = 2.9 to either side, far short of the box at x = 20.
    const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(60.0f), 0.5f, 0.3f, 100.0f);
    const Frustum f(vp);
    auto box = [](vec3 c) { return WorldBox{c - vec3(0.5f), c + vec3(0.5f)}; };
    EXPECT_TRUE(f.intersects(box({0, 0, 10})));
    EXPECT_TRUE(f.intersects(box({0, 0, 100.2f}))) << "straddles the far plane";
    EXPECT_FALSE(f.intersects(box({0, 0, -5})));
    EXPECT_FALSE(f.intersects(box({20, 0, 10})));
    EXPECT_FALSE(f.intersects(box({0, 0, 120})));
}

TEST(GroundProbe, FindsTheHighestSurfaceBelowOnTiltedAndPlacedMeshes) {
    const Mesh plane = makePlane({10, 10});
    const Mesh box = makeBox(vec3(1.0f));
    // The ProbeMesh holds the address of the mesh it is given, so the plane and the box must
    // outlive the scene list.
    auto probe = [](const Mesh& m, const glm::mat4& model) {
        return ProbeMesh{&m, model, transformBounds(m.bounds(), model)};
    };
    const glm::mat4 floor = glm::translate(glm::mat4(1.0f), vec3(0, -1, 0));
    const glm::mat4 step = glm::translate(glm::mat4(1.0f), vec3(3, 0, 0));  // a box 0.5 high at x = 3
    // The ramp rises towards +x through (20, 0), so at x = 21 its height is tan(30 degrees) =
    // 0.577 and its upward normal is (-0.5, 0.866, 0).
    const glm::mat4 ramp = glm::translate(glm::mat4(1.0f), vec3(20, 0, 0)) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), vec3(0, 0, 1));
    const std::vector<ProbeMesh> scene = {probe(plane, floor), probe(box, step), probe(plane, ramp)};

    auto hit = probeGround(scene, {0, 2, 0}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -1, 1e-4f);
    EXPECT_NEAR(hit->distance, 3, 1e-4f);
    hit = probeGround(scene, {3, 2, 0}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f) << "the box's top, above the floor";
    hit = probeGround(scene, {21, 5, 0}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, std::tan(glm::radians(30.0f)), 1e-3f);
    EXPECT_NEAR(hit->normal.x, -0.5f, 1e-3f) << "the ramp's normal, facing up";
    // The floor is 3 below this start, so a reach of 2.5 stops short of it.
    EXPECT_FALSE(probeGround(scene, {0, 2, 0}, 2.5f)) << "beyond the reach";
    EXPECT_FALSE(probeGround(scene, {0, -3, 0}, 50)) << "nothing below";
}

}  // namespace
}  // namespace gg
