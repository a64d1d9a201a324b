/*
 * Drives a CollisionSpace through adds, box moves, flag changes and removals, and checks which
 * overlaps it reports as begun or ended. The Space fixture keeps one space and two contact lists;
 * a change made to the space shows up in those lists only at the next step(), so the tests change,
 * step, then read. Queries such as overlapping() and filings() are also read between steps. Later
 * tests cover refused input and when a moved box is filed again in the grid.
 */
#include "platform/physics/collision_space.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "platform/physics/physics_error.h"
#include "tests/physics/box_helpers.h"

namespace gg {
namespace {

using test::box;

const glm::vec3 kBodyHalf(0.25f, 0.5f, 0.5f);
// Along z a body and a gate overlap while their centres are closer than 0.5 + 0.05 = 0.55 m; most
// distances in these tests are chosen around that limit.
const glm::vec3 kGateHalf(0.25f, 0.5f, 0.05f);
constexpr ProxyOptions kTrigger{.trigger = true};
constexpr ProxyOptions kSolid{};
constexpr ProxyOptions kBody{.body = true};

class Space : public testing::Test {
protected:
    // The lists are never cleared by the tests: each step has to replace what the last one wrote,
    // which the checks for empty lists after a repeated step depend on.
    void step() { space.step(entered, left); }
    // Replaces the whole box, extents included, so it fits only proxies that were added with
    // kBodyHalf at x 0 and y 0.5.
    void placeBody(std::uint32_t id, float z) { space.setBox(id, box({0, 0.5f, z}, kBodyHalf)); }
    // For proxies added without a user pointer. Give the lower id first, since contacts are
    // compared field by field and reported in that order.
    static Contact contact(std::uint32_t a, std::uint32_t b) { return {a, b, nullptr, nullptr}; }

    CollisionSpace space;
    std::vector<Contact> entered;
    std::vector<Contact> left;
};

// Gates stand at z = -3.1, -2.3 and so on up to 2.5, and the body travels from -6 to 6, so it
// starts and ends clear of every gate and each one must give one enter and one leave.
TEST_F(Space, BodyCrossingARowOfTriggersEntersAndLeavesEachOnce) {
    // Gates across the origin and several cell walls; the body is 1 m deep, so it holds two gates at times.
    std::map<std::uint32_t, float> gateZ;
    for (std::uint32_t k = 0; k < 8; ++k) {
        gateZ[10 + k] = -3.1f + 0.8f * float(k);
        space.add(10 + k, box({0, 0.5f, gateZ[10 + k]}, kGateHalf), kTrigger);
    }
    space.add(1, box({0, 0.5f, -6}, kBodyHalf), kBody);

    std::map<std::uint32_t, std::vector<int>> enters, leaves;
    for (int i = 0; i <= 240; ++i) {
        // Worked out from the step number rather than summed up, so rounding errors do not build
        // up over the 241 steps.
        const float z = -6 + 0.05f * float(i);
        placeBody(1, z);
        step();
        for (const Contact& c : entered) {
            // The body's id 1 is below every gate id, so the body is always side a and c.b names
            // the gate.
            ASSERT_EQ(c.a, 1u);
            enters[c.b].push_back(i);
            // Enters exactly when the body's depth first reaches past the gate's by more than the slop.
            EXPECT_LT(std::abs(z - gateZ[c.b]), 0.55f);
            // z - 0.05 is where the body stood one step earlier; there it must still have been
            // clear, give or take 1e-5 for rounding.
            EXPECT_GE(std::abs(z - 0.05f - gateZ[c.b]), 0.55f - 1e-5f);
        }
        for (const Contact& c : left) leaves[c.b].push_back(i);
    }
    ASSERT_EQ(enters.size(), 8u);
    for (auto& [id, steps] : enters) {
        ASSERT_EQ(steps.size(), 1u) << "gate " << id;
        ASSERT_EQ(leaves[id].size(), 1u) << "gate " << id;
        EXPECT_LT(steps[0], leaves[id][0]);
        // For the gate at -3.1 the body touches at z = -3.65 (step 47), is first inside at step 48
        // and touches the far side at -2.55 (step 69): 69 - 48 = 21.
        EXPECT_EQ(leaves[id][0] - steps[0], 21) << "1.1 m at 0.05 m a step, the touching end excluded";
    }
}

TEST_F(Space, SeveralTriggersEnteredInOneStepComeInIdOrderWithTheirUsers) {
    // Only the addresses are used, as four distinct user pointers; the values are never read.
    int tags[4];
    space.add(20, box({0, 0.5f, 50}, kBodyHalf), {.body = true, .user = &tags[0]});
    space.add(30, box({0, 0.5f, 0.3f}, kGateHalf), {.trigger = true, .user = &tags[1]});
    // Ids are added as 20, 30, 5, 12, so a report in id order cannot come from the order of
    // adding.
    space.add(5, box({0, 0.5f, -0.3f}, kGateHalf), {.trigger = true, .user = &tags[2]});
    space.add(12, box({0.2f, 0.9f, 0}, glm::vec3(0.2f)), {.trigger = true, .user = &tags[3]});
    space.add(7, box({0, 0.5f, 0}, glm::vec3(0.1f)), kSolid);  // overlaps, but neither is a trigger
    space.add(40, box({0, 0.5f, 3}, kGateHalf), kTrigger);     // too far
    step();
    EXPECT_TRUE(entered.empty());

    placeBody(20, 0);
    step();
    // Within a contact the lower id comes first and each user pointer stays with its own id: body
    // 20 is side b against 5 and 12, but side a against 30.
    const std::vector<Contact> expected{
        {5, 20, &tags[2], &tags[0]}, {12, 20, &tags[3], &tags[0]}, {20, 30, &tags[0], &tags[1]}};
    EXPECT_EQ(entered, expected);
    EXPECT_TRUE(left.empty());
    // Nothing moved, so pairs that go on overlapping must appear in neither list.
    step();
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(left.empty());
    placeBody(20, 50);
    step();
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(left, expected);
}

// Two sets of flags and whether a pair of overlapping proxies with those flags is to be reported.
struct PairRule {
    const char* name;
    ProxyOptions a;
    ProxyOptions b;
    bool counts;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const PairRule& c, std::ostream* os) {
    *os << c.name;
}

class PairRules : public testing::TestWithParam<PairRule> {};

// The boxes overlap by half a metre in x in each case, so the flags alone decide. The first set of
// flags goes to id 2, which also shows that the contact is ordered by id and not by adding.
TEST_P(PairRules, NeedATriggerAndABodyAndReportOnce) {
    CollisionSpace space;
    space.add(2, box({0, 0, 0}, glm::vec3(0.5f)), GetParam().a);
    space.add(1, box({0.5f, 0, 0}, glm::vec3(0.5f)), GetParam().b);
    std::vector<Contact> entered, left;
    space.step(entered, left);
    const std::vector<Contact> expected =
        GetParam().counts ? std::vector<Contact>{{1, 2}} : std::vector<Contact>{};
    EXPECT_EQ(entered, expected);
    // Asked with the higher id first: the answer must not depend on the order, and must follow the
    // flags as well as the shapes.
    EXPECT_EQ(space.overlapping(2, 1), GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PairRules,
    testing::Values(
        PairRule{"StaticTriggers", kTrigger, kTrigger, false},
        PairRule{"StaticTriggerAndSolid", kTrigger, kSolid, false},
        PairRule{"BodyAndSolid", kBody, kSolid, false}, PairRule{"BodyAndTrigger", kBody, kTrigger, true},
        PairRule{"TriggerBodyAndSolid", {.trigger = true, .body = true}, kSolid, true},
        PairRule{"TwoSolidBodies", kBody, kBody, false},
        PairRule{"TriggerBodyAndBody", {.trigger = true, .body = true}, kBody, true},
        PairRule{"TwoTriggerBodies", {.trigger = true, .body = true}, {.trigger = true, .body = true}, true},
        PairRule{"DisabledTrigger", kBody, {.trigger = true, .enabled = false}, false},
        PairRule{"DisabledBody", {.body = true, .enabled = false}, kTrigger, false}),
    [](const testing::TestParamInfo<PairRule>& info) { return info.param.name; });

// Which side is switched off (or removed) mid-overlap must not matter.
class EndsSilently : public Space, public testing::WithParamInterface<std::uint32_t> {
protected:
    // Leaves each test in the middle of a reported overlap: the centres are 0.2 m apart, well
    // under 0.55. If the contact is missing, the fatal check keeps the test body from running.
    void SetUp() override {
        space.add(1, box({0, 0.5f, 0}, kBodyHalf), kBody);
        space.add(2, box({0, 0.5f, 0.2f}, kGateHalf), kTrigger);
        step();
        ASSERT_EQ(entered, std::vector<Contact>{contact(1, 2)});
    }
};

// Switching a side off drops the pair at once and without a leave. Switching it on again inside
// the overlap counts as a new enter, and from then on a normal leave follows.
TEST_P(EndsSilently, WhenDisabledAndEntersAgainWhenReenabledInside) {
    space.setEnabled(GetParam(), false);
    EXPECT_FALSE(space.overlapping(1, 2));
    for (float z : {0.0f, 5.0f, 0.1f}) {  // out and back in while off: still nothing
        placeBody(1, z);
        step();
        EXPECT_TRUE(entered.empty());
        EXPECT_TRUE(left.empty());
    }
    space.setEnabled(GetParam(), true);
    step();
    EXPECT_EQ(entered, std::vector<Contact>{contact(1, 2)});
    placeBody(1, 5);
    step();
    EXPECT_EQ(left, std::vector<Contact>{contact(1, 2)});
}

TEST_P(EndsSilently, WhenRemovedAndAReusedIdStartsAfresh) {
    // A copy, taken while the proxy still exists, so that the same box can be added again after
    // the removal.
    const OrientedBox kept = space.box(GetParam());
    const ProxyOptions options = GetParam() == 1 ? kBody : kTrigger;
    space.remove(GetParam());
    EXPECT_FALSE(space.contains(GetParam()));
    step();
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(left.empty());
    // If the space still remembered the pair under the old id, this step would see an overlap that
    // goes on and report no enter.
    space.add(GetParam(), kept, options);
    step();
    EXPECT_EQ(entered, std::vector<Contact>{contact(1, 2)});
}

INSTANTIATE_TEST_SUITE_P(Side, EndsSilently, testing::Values(1u, 2u), [](const auto& info) {
    return info.param == 1 ? std::string("Body") : std::string("Trigger");
});

// The body stays put while the trigger jumps, so contacts can change only if moving a proxy that
// is not a body updates where the space looks for it.
TEST_F(Space, MovingAStaticTriggerRefilesIt) {
    space.add(1, box({0, 0.5f, 0}, kBodyHalf), kBody);
    space.add(2, box({0, 0.5f, 100}, kGateHalf), kTrigger);
    step();
    EXPECT_TRUE(entered.empty());
    space.setBox(2, box({0, 0.5f, 0.3f}, kGateHalf));
    step();
    EXPECT_EQ(entered, std::vector<Contact>{contact(1, 2)});
    space.setBox(2, box({0, 0.5f, -100}, kGateHalf));
    step();
    EXPECT_EQ(left, std::vector<Contact>{contact(1, 2)});
    // The body now follows to where the trigger went; a trigger still filed at its old place would
    // not be met here.
    placeBody(1, -100);
    step();
    EXPECT_EQ(entered, std::vector<Contact>{contact(1, 2)});
}

TEST_F(Space, BodyRunningAlongAVeryLongTriggerStaysInsideIt) {
    // 2 km long: far too many cells, so it is kept out of the grid.
    space.add(9, box({0, 0, 0}, {5, 0.5f, 1000}), kTrigger);
    space.add(3, box({0, 0.5f, -1100}, kBodyHalf), kBody);
    int enters = 0, leaves = 0;
    for (float z = -1100; z <= 1100; z += 0.7f) {
        placeBody(3, z);
        step();
        enters += int(entered.size());
        leaves += int(left.size());
        // The trigger reaches 1000 m from the origin and the body another 0.5 m, hence the limit
        // of 1000.5.
        EXPECT_EQ(space.overlapping(3, 9), std::abs(z) < 1000.5f) << z;
    }
    // Over 3000 steps along the trigger must count as one stay, however many grid cells the body
    // passes through.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

// Unlike disabling, taking away the trigger or body flag ends the pair with a leave, because both
// proxies are still enabled.
TEST_F(Space, FlagChangeThatEndsAPairReportsItLeft) {
    space.add(1, box({0, 0.5f, 0}, kBodyHalf), kBody);
    space.add(2, box({0, 0.5f, 0}, kGateHalf), kTrigger);
    step();
    space.setTrigger(2, false);
    step();
    EXPECT_EQ(left, std::vector<Contact>{contact(1, 2)});
    space.setTrigger(2, true);
    step();
    EXPECT_EQ(entered, std::vector<Contact>{contact(1, 2)});
    space.setBody(1, false);
    step();
    EXPECT_EQ(left, std::vector<Contact>{contact(1, 2)});
}

TEST_F(Space, BadCallsThrowNamingTheOperationAndProxyAndChangeNothing) {
    const OrientedBox original = box({1, 2, 3}, kGateHalf);
    space.add(7, original, kTrigger);
    // The call is stored and runs only inside the try block below, so building the table throws
    // nothing.
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const std::vector<Case> cases{
        {[&] { space.add(7, original); }, "collision space: add: proxy 7: id already in use"},
        {[&] { space.remove(8); }, "collision space: remove: proxy 8: no such proxy"},
        {[&] { space.setBox(8, original); }, "collision space: setBox: proxy 8: no such proxy"},
        {[&] { space.setEnabled(8, false); }, "collision space: setEnabled: proxy 8: no such proxy"},
        {[&] {
             space.setBox(7, box({0, INFINITY, 0}, kGateHalf));
         },
         "collision space: setBox: proxy 7: center is not finite"},
        {[&] {
             space.add(9, box({0, 0, 0}, {-1, 1, 1}));
         },
         "collision space: add: proxy 9: half extent is negative"},
        {[&] { CollisionSpace bad(0); }, "spatial grid: cell size must be a positive number, got 0.000000"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const PhysicsError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Proxy 7 must be the only one left, with its box unchanged: a refused add files nothing and a
    // refused setBox keeps the old box.
    EXPECT_EQ(space.size(), 1u);
    EXPECT_EQ(space.box(7).center, original.center);
    EXPECT_FALSE(space.contains(9));
}

TEST_F(Space, EveryNumberOfABoxIsCheckedForBeingFinite) {
    // Each of the ten numbers of a box (centre, half extents, rotation) in turn made NaN or an
    // infinity is refused and leaves the filed box as it was; the largest finite numbers, tiny ones
    // and signed zeros are taken.
    // A turn with all four parts non-zero, so that no single part set to zero makes it zero.
    const OrientedBox original = box({1, 2, 3}, kGateHalf, glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
    space.add(7, original, kTrigger);
    // Gives pointers into the box passed in, valid only while that box lives. Indices 0 to 2 are
    // the centre, 3 to 5 the half extents, 6 to 9 the rotation.
    auto numbers = [](OrientedBox& b) {
        return std::array<float*, 10>{&b.center.x,      &b.center.y,      &b.center.z,   &b.halfExtents.x,
                                      &b.halfExtents.y, &b.halfExtents.z, &b.rotation.x, &b.rotation.y,
                                      &b.rotation.z,    &b.rotation.w};
    };
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        for (int i = 0; i < 10; ++i) {
            OrientedBox b = original;
            *numbers(b)[i] = bad;
            EXPECT_THROW(space.setBox(7, b), PhysicsError) << "number " << i << " = " << bad;
            EXPECT_THROW(space.add(20 + i, b, kTrigger), PhysicsError) << "number " << i << " = " << bad;
            EXPECT_EQ(space.box(7).center, original.center);
        }
    }
    const float huge = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    for (float good : {huge, -huge, tiny, -0.0f, 0.0f}) {
        for (int i = 0; i < 10; ++i) {
            // Each round starts from a fresh copy, so just one number differs. Half extents take
            // the absolute value, because a negative extent is refused for its sign and not its
            // size.
            OrientedBox b = original;
            *numbers(b)[i] = (i >= 3 && i < 6) ? std::abs(good) : good;
            EXPECT_NO_THROW(space.setBox(7, b)) << "number " << i << " = " << good;
        }
    }
    EXPECT_FALSE(space.contains(20));
}

TEST_F(Space, SmallMovesAndTurnsInsideTheFattenedBoxFileNothing) {
    // A fruit-sized box, turning and bobbing as pickups do; the grid sees it again only when it leaves
    // the box it was filed by.
    const glm::vec3 half(0.3f);
    space.add(1, box({0.5f, 0.5f, 0.5f}, half), kTrigger);
    const Bounds filed = space.filedBounds(1);
    // The cube spans 0.2 to 0.8 on each axis and the filed box must reach a full margin beyond
    // that; 1e-4 allows for rounding.
    EXPECT_LT(filed.min.x, 0.2f - CollisionSpace::kFatMargin + 1e-4f);
    EXPECT_GT(filed.max.y, 0.8f + CollisionSpace::kFatMargin - 1e-4f);
    const std::uint64_t before = space.filings();
    struct Move {
        const char* what;
        OrientedBox to;
        bool refiled;
    };
    // The moves build on one another: the last is measured from x = 3.5, where the move before it
    // filed a new box. A 45 degree turn brings the reach along x and z from 0.3 to about 0.42 m,
    // which the margin has to take in.
    const Move moves[] = {
        {"a turn about y", box({0.5f, 0.5f, 0.5f}, half, test::turn(45, {0, 1, 0})), false},
        {"a full tumble", box({0.5f, 0.5f, 0.5f}, half, test::turn(60, {1, 1, 1})), false},
        {"a bob of 10 cm", box({0.5f, 0.6f, 0.5f}, half, test::turn(90, {0, 1, 0})), false},
        {"a move of 3 m", box({3.5f, 0.5f, 0.5f}, half), true},
        {"a step back within the new margin", box({3.55f, 0.5f, 0.5f}, half), false},
    };
    std::uint64_t expected = before;
    for (const Move& m : moves) {
        space.setBox(1, m.to);
        if (m.refiled) ++expected;
        // Read straight after setBox with no step between, so the filing happens in setBox itself.
        EXPECT_EQ(space.filings(), expected) << m.what;
        const Bounds now = boundsOf(m.to);
        const Bounds fat = space.filedBounds(1);
        EXPECT_TRUE(fat.min.x <= now.min.x && fat.max.x >= now.max.x && fat.min.y <= now.min.y &&
                    fat.max.y >= now.max.y && fat.min.z <= now.min.z && fat.max.z >= now.max.z)
            << m.what << ": the filed box holds the box";
    }
}

TEST_F(Space, ABoxTurnedInsideItsFattenedBoxIsMetByItsTurnedShape) {
    // A cube 6 cm clear of the body's side; turned by 45 degrees its edge reaches 0.42 m out, into the
    // body, without leaving the box it is filed by: the overlap test must see the turned cube.
    space.add(10, box({0.61f, 0.5f, 0}, glm::vec3(0.3f)), kTrigger);
    space.add(1, box({0, 0.5f, 0}, kBodyHalf), kBody);
    step();
    EXPECT_TRUE(entered.empty());
    const std::uint64_t filings = space.filings();
    // The near side goes from 0.61 - 0.3 = 0.31 to about 0.61 - 0.42 = 0.19, past the body's side
    // at 0.25. With the count of filings unchanged, only the exact shape can give the contact.
    space.setBox(10, box({0.61f, 0.5f, 0}, glm::vec3(0.3f), test::turn(45, {0, 1, 0})));
    EXPECT_EQ(space.filings(), filings);
    step();
    EXPECT_EQ(entered, (std::vector<Contact>{contact(1, 10)}));
    // And turned back, it leaves.
    space.setBox(10, box({0.61f, 0.5f, 0}, glm::vec3(0.3f)));
    step();
    EXPECT_EQ(left, (std::vector<Contact>{contact(1, 10)}));
}

TEST_F(Space, OverlapsGoByTheExactBoxNotTheFattenedOne) {
    // Inside the trigger's margin but clear of it: no contact; then touching it: one.
    space.add(10, box({0, 0.5f, 0}, kGateHalf), kTrigger);
    // The limit is 0.55: at 0.6 there is a gap of 5 cm, at 0.5 an overlap of 5 cm, and at 0.56 a
    // gap of 1 cm, which must already end the contact.
    space.add(1, box({0, 0.5f, 0.6f}, kBodyHalf), kBody);
    step();
    EXPECT_TRUE(entered.empty());
    placeBody(1, 0.5f);
    step();
    EXPECT_EQ(entered, (std::vector<Contact>{contact(1, 10)}));
    placeBody(1, 0.56f);
    step();
    EXPECT_EQ(left, (std::vector<Contact>{contact(1, 10)}));
}

}  // namespace
}  // namespace gg
