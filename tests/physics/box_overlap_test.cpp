/*
 * Checks the overlap test for two rotated boxes and the axis-aligned bounds drawn round one.
 * Overlap cases sit in a table that feeds a single parameterised test, so a new case needs one
 * more row with a unique name. Many rows come in pairs just either side of a limit, which pins
 * down where the answer flips. The bounds test recomputes the corners in double precision and also
 * checks the messages for unusable boxes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/oriented_box.h"
#include "tests/physics/box_helpers.h"

namespace gg {
namespace {

using test::box;
using test::turn;

// Boxes are given by half extents, so this is a cube with edges of 1.
const glm::vec3 kCube(0.5f);
const glm::quat kNone = glm::identity<glm::quat>();

struct OverlapCase {
    const char* name;
    OrientedBox a;
    OrientedBox b;
    bool overlap;
};

// A rotation shared by both boxes of the parallel-edge cases, so that six of the nine edge cross
// products are degenerate.
const glm::quat kShared = turn(37, {1, 2, 3});
// A about z and B about y, both by 45 degrees: A's edge along z meets B's edge along y; only their
// cross product, the x axis, separates them while the centres are between sqrt(2) and about 1.91 apart.
const glm::quat kEdgeA = turn(45, {0, 0, 1});
const glm::quat kEdgeB = turn(45, {0, 1, 0});

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlapCase. Failures then show the case name in place of raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxOverlap : public testing::TestWithParam<OverlapCase> {};

// Swapping the boxes swaps whose face axes come first and the order of the edge cross products;
// the answer must not depend on it.
TEST_P(BoxOverlap, MatchesTheSeparatingAxisRuleInBothOrders) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(boxesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(boxesOverlap(c.b, c.a), c.overlap);
}

// Touching counts as apart: an overlap of 5e-6 is still ignored while 3e-5 counts. A cube turned
// by 45 degrees reaches sqrt(0.5), about 0.707, so it meets the face of the other at 0.5 + 0.707 =
// 1.207, and the two rows lie 0.01 either side. At distance 1.5 the edge pair is apart on x, where
// the reaches add up to 1.414, yet on A's face axis 1.061 is less than the joint reach of 1.354.
// Plates with one half extent of 0 are valid boxes. The lambda turns the row name into the test
// name, so names must be plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlap,
    testing::Values(
        OverlapCase{"AlignedApart", box({0, 0, 0}, kCube), box({1.1f, 0, 0}, kCube), false},
        OverlapCase{"AlignedOverlapping", box({0, 0, 0}, kCube), box({0.9f, 0.3f, -0.2f}, kCube), true},
        OverlapCase{"AlignedFacesTouching", box({0, 0, 0}, kCube), box({1, 0, 0}, kCube), false},
        OverlapCase{"OverlapWithinSlop", box({0, 0, 0}, kCube), box({1 - 5e-6f, 0, 0}, kCube), false},
        OverlapCase{"OverlapPastSlop", box({0, 0, 0}, kCube), box({1 - 3e-5f, 0, 0}, kCube), true},
        OverlapCase{"AlignedCornersTouching", box({0, 0, 0}, kCube), box({1, 1, 1}, kCube), false},
        OverlapCase{"SmallInsideLarge", box({0, 0, 0}, glm::vec3(3)), box({1, -1, 0.5f}, glm::vec3(0.1f)),
                    true},
        OverlapCase{"RotatedFacesTouching", box({0, 0, 0}, kCube, turn(45, {0, 1, 0})),
                    box(turn(45, {0, 1, 0}) * glm::vec3(1, 0, 0), kCube, turn(45, {0, 1, 0})), false},
        OverlapCase{"RotatedFacesOverlapping", box({0, 0, 0}, kCube, turn(45, {0, 1, 0})),
                    box(turn(45, {0, 1, 0}) * glm::vec3(0.999f, 0, 0), kCube, turn(45, {0, 1, 0})), true},
        OverlapCase{"RotatedEdgeIntoFace", box({0, 0, 0}, kCube),
                    box({0.5f + std::sqrt(0.5f) - 0.01f, 0, 0}, kCube, turn(45, {0, 0, 1})), true},
        OverlapCase{"RotatedEdgeShortOfFace", box({0, 0, 0}, kCube),
                    box({0.5f + std::sqrt(0.5f) + 0.01f, 0, 0}, kCube, turn(45, {0, 0, 1})), false},
        OverlapCase{"SeparatedOnAnEdgeAxisOnly", box({0, 0, 0}, kCube, kEdgeA),
                    box({1.5f, 0, 0}, kCube, kEdgeB), false},
        OverlapCase{"OverlappingOnTheEdgeAxis", box({0, 0, 0}, kCube, kEdgeA),
                    box({1.4f, 0, 0}, kCube, kEdgeB), true},
        OverlapCase{"EdgesTouching", box({0, 0, 0}, kCube, kEdgeA),
                    box({std::sqrt(2.0f), 0, 0}, kCube, kEdgeB), false},
        OverlapCase{"ParallelEdgesDeep", box({5, 1, -2}, kCube, kShared),
                    box(glm::vec3(5, 1, -2) + kShared * glm::vec3(0.2f, 0.1f, 0.05f), kCube, kShared), true},
        OverlapCase{"ParallelEdgesShallow", box({5, 1, -2}, kCube, kShared),
                    box(glm::vec3(5, 1, -2) + kShared * glm::vec3(0.99f, 0.9f, 0), kCube, kShared), true},
        OverlapCase{"ParallelEdgesJustApart", box({5, 1, -2}, kCube, kShared),
                    box(glm::vec3(5, 1, -2) + kShared * glm::vec3(1.001f, 0.5f, 0), kCube, kShared), false},
        OverlapCase{"NearlyParallelEdgesDeep", box({0, 0, 0}, kCube, kShared),
                    box(kShared* glm::vec3(0.3f, 0, 0), kCube, kShared* turn(0.001f, {1, 1, 0})), true},
        OverlapCase{"CrossedLongBars", box({0, 0, 0}, {3, 0.1f, 0.1f}, turn(30, {0, 1, 0})),
                    box({0, 0, 0}, {3, 0.1f, 0.1f}, turn(-30, {0, 1, 0})), true},
        OverlapCase{"FlatPlateThroughBox", box({0, 0, 0}, {0.5f, 0.5f, 0}), box({0.2f, 0, 0.3f}, kCube),
                    true},
        OverlapCase{"FlatPlateTouchingFace", box({0, 0, 0}, {0.5f, 0.5f, 0}), box({0, 0, 0.5f}, kCube),
                    false}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(BoxBounds, HoldEveryCornerOfARotatedBoxAndFlagUnusableBoxes) {
    // Near 1000 neighbouring floats are about 6e-5 apart, so bounds rounded to the nearest float
    // could cut off a corner.
    const OrientedBox b = box({1000.3f, -2, 7}, {0.25f, 0.5f, 0.05f}, turn(33, {1, -2, 0.5f}));
    const Bounds bounds = boundsOf(b);
    // The three low bits of the counter pick the sign on x, y and z: corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::dvec3 local((corner & 1 ? 1 : -1) * 0.25, (corner & 2 ? 1 : -1) * 0.5,
                               (corner & 4 ? 1 : -1) * 0.05);
        const glm::dvec3 p =
            glm::dvec3(b.center) + glm::mat3_cast(glm::normalize(glm::dquat(b.rotation))) * local;
        for (int i = 0; i < 3; ++i) {
            // No tolerance on purpose: bounds that miss a corner by any amount could hide a
            // contact.
            EXPECT_LE(bounds.min[i], p[i]);
            EXPECT_GE(bounds.max[i], p[i]);
        }
    }
    // An empty text means that the box is usable.
    EXPECT_EQ(boxProblem(b), "");
    EXPECT_EQ(boxProblem(box({NAN, 0, 0}, kCube)), "center is not finite");
    EXPECT_EQ(boxProblem(box({0, 0, 0}, {0.5f, -0.1f, 0.5f})), "half extent is negative");
    EXPECT_EQ(boxProblem(box({0, 0, 0}, kCube, glm::quat(0, 0, 0, 0))), "rotation is zero");
}

}  // namespace
}  // namespace gg
