#include <gtest/gtest.h>

#include "platform/physics/collision_space.h"
#include "tests/physics/box_helpers.h"

namespace gg {
namespace {

using test::box;
using test::turn;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct FaceShot {
    const char* name;
    glm::quat rotation;
    int axis;  // the face hit: local axis and side
    float side;
    glm::vec2 onFace;  // where on the face, as fractions of its half extents
    glm::vec3 slant;   // added to the face normal to give the ray's backwards direction
};

void PrintTo(const FaceShot& c, std::ostream* os) {
    *os << c.name;
}

class RayAtAngles : public testing::TestWithParam<FaceShot> {};

// The ray is aimed from outside at a chosen point of a chosen face; it must come back with that point,
// that face's normal and the distance travelled.
TEST_P(RayAtAngles, HitsTheAimedPointWithTheFaceNormal) {
    const FaceShot& shot = GetParam();
    const OrientedBox target = box({3, 1, -4}, {0.6f, 0.4f, 1.2f}, shot.rotation);
    glm::vec3 local(0), normalLocal(0);
    const int u = (shot.axis + 1) % 3, v = (shot.axis + 2) % 3;
    local[shot.axis] = shot.side * target.halfExtents[shot.axis];
    local[u] = shot.onFace.x * target.halfExtents[u];
    local[v] = shot.onFace.y * target.halfExtents[v];
    normalLocal[shot.axis] = shot.side;
    const glm::vec3 aimed = target.center + shot.rotation * local;
    const glm::vec3 normal = shot.rotation * normalLocal;
    const glm::vec3 origin = aimed + 4.0f * glm::normalize(normal + shot.rotation * shot.slant);

    CollisionSpace space;
    space.add(4, target, {.trigger = true});
    const auto hit = space.raycast(origin, 3.0f * (aimed - origin), 10);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, 4u);
    expectNear(hit->point, aimed);
    expectNear(hit->normal, normal);
    EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-6f);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    EXPECT_FALSE(space.raycast(origin, aimed - origin, 3.9f)) << "beyond the maximum distance";
}

INSTANTIATE_TEST_SUITE_P(
    Faces, RayAtAngles,
    testing::Values(
        FaceShot{"AlignedHeadOn", glm::identity<glm::quat>(), 2, -1, {0, 0}, {0, 0, 0}},
        FaceShot{"YawedSlanted", turn(30, {0, 1, 0}), 0, 1, {0.5f, -0.7f}, {0, 0.3f, 0.4f}},
        FaceShot{"TiltedFromBelow", turn(-50, {1, 0, 0.2f}), 1, -1, {-0.9f, 0.2f}, {0.5f, 0, -0.6f}},
        FaceShot{"TumbledGrazing", turn(123, {2, -1, 3}), 2, 1, {0.1f, 0.95f}, {2.5f, -1.5f, 0}},
        FaceShot{"TumbledNearCorner", turn(-71, {1, 1, 1}), 0, -1, {0.98f, -0.98f}, {0, 0.6f, 0.6f}}),
    [](const testing::TestParamInfo<FaceShot>& info) { return info.param.name; });

TEST(Raycast, TakesTheNearestEnabledBoxTriggersIncluded) {
    CollisionSpace space;
    space.add(1, box({0, 0, 1}, glm::vec3(0.5f)), {.enabled = false});
    space.add(2, box({0, 0, 3}, glm::vec3(0.5f)), {.trigger = true});
    space.add(3, box({0, 0, 5}, glm::vec3(0.5f)), {.body = true});
    space.add(4, box({0, 0, 5}, glm::vec3(0.5f)));  // the same face: the lower id wins
    const glm::vec3 forward(0, 0, 1);
    EXPECT_EQ(space.raycast({0, 0, 0}, forward, 100)->id, 2u);
    EXPECT_FLOAT_EQ(space.raycast({0, 0, 0}, forward, 100)->distance, 2.5f);
    space.setEnabled(2, false);
    EXPECT_EQ(space.raycast({0, 0, 0}, forward, 100)->id, 3u);
    EXPECT_FALSE(space.raycast({0, 0, 0}, forward, 4.4f));
    space.remove(3);
    EXPECT_EQ(space.raycast({0, 0, 0}, forward, 100)->id, 4u);
    EXPECT_FALSE(space.raycast({0, 0, 0}, -forward, 100));
}

TEST(Raycast, FromInsideABoxOnlySeesWhatLiesBeyondIt) {
    CollisionSpace space;
    space.add(1, box({0, 0, 0}, glm::vec3(2)));
    space.add(2, box({0, 0, 6}, glm::vec3(0.5f)));
    const auto hit = space.raycast({0, 0, 1}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, 2u);
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
}

TEST(Raycast, RefusesDegenerateRays) {
    CollisionSpace space;
    space.add(1, box({0, 0, 3}, glm::vec3(0.5f)));
    EXPECT_FALSE(space.raycast({0, 0, 0}, {0, 0, 0}, 10));
    EXPECT_FALSE(space.raycast({0, 0, 0}, {0, NAN, 1}, 10));
    EXPECT_FALSE(space.raycast({0, 0, 0}, {0, 0, 1}, 0));
    EXPECT_FALSE(space.raycast({0, 0, 0}, {0, 0, 1}, NAN));
    EXPECT_TRUE(space.raycast({0, 0, 0}, {0, 0, 1}, INFINITY));
}

class ReflectedRay : public testing::TestWithParam<glm::vec3> {};

// Two tilted walls facing each other: a ray reflected at each hit, cast from the hit point, must reach
// the other wall every time and never stick to the wall it starts on, near the origin or far from it.
TEST_P(ReflectedRay, BouncesBetweenTwoWallsFromEachHitPoint) {
    const glm::vec3 offset = GetParam();
    const glm::quat tilt = turn(20, {0, 1, 0.3f});
    CollisionSpace space;
    space.add(1, box(offset + tilt * glm::vec3(-3, 0, 0), {0.2f, 50, 50}, tilt), {.trigger = true});
    space.add(2, box(offset + tilt * glm::vec3(3, 0, 0), {0.2f, 50, 50}, tilt));
    glm::vec3 start = offset;
    glm::vec3 dir = tilt * glm::normalize(glm::vec3(1, 0.2f, 0.1f));
    std::uint32_t expected = 2;
    for (int bounce = 0; bounce < 8; ++bounce) {
        const auto hit = space.raycast(start, dir, 100);
        ASSERT_TRUE(hit) << "bounce " << bounce;
        EXPECT_EQ(hit->id, expected) << "bounce " << bounce;
        EXPECT_LT(glm::dot(hit->normal, dir), 0);
        EXPECT_GT(hit->distance, bounce == 0 ? 2.5f : 5.5f);
        start = hit->point;
        dir = glm::reflect(dir, hit->normal);
        // Leaving the wall the ray starts on, it must not find that wall at (almost) no distance.
        const auto again = space.raycast(start, dir, 0.5f);
        EXPECT_FALSE(again) << "bounce " << bounce << " hit " << again->id << " at " << again->distance;
        expected = 3 - expected;
    }
    // Cast back into the wall from its own surface: the ray starts on it, so that wall is not hit.
    const auto inward = space.raycast(start, -dir, 100);
    EXPECT_FALSE(inward && inward->distance < 1);
}

INSTANTIATE_TEST_SUITE_P(Places, ReflectedRay, testing::Values(glm::vec3(0), glm::vec3(-40, 3, 1500)));

}  // namespace
}  // namespace gg
