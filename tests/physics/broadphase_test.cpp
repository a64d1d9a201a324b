// The grid must never change an answer: contacts and ray hits are checked against a brute-force pass
// over every pair and every box, on a cluttered random scene whose boxes move, grow and switch off.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/physics/collision_space.h"
#include "tests/physics/box_helpers.h"

namespace gg {
namespace {

// The test's own copy of what the space holds, with the index in the vector as the id. A change
// has to go to both, or the brute-force answer describes another scene.
struct Item {
    OrientedBox box;
    ProxyOptions options;
};

using PairSet = std::set<std::pair<std::uint32_t, std::uint32_t>>;

// Starting j at i + 1 visits each pair once with the smaller id first, the same order in which the
// test expects Contact to hold a and b.
PairSet bruteOverlaps(const std::vector<Item>& items) {
    PairSet pairs;
    for (std::uint32_t i = 0; i < items.size(); ++i)
        for (std::uint32_t j = i + 1; j < items.size(); ++j) {
            const ProxyOptions& a = items[i].options;
            const ProxyOptions& b = items[j].options;
            // A pair counts when both sides are enabled, at least one is a trigger and at least
            // one is a body. Two triggers without a body never pair, nor do two bodies without a
            // trigger.
            if (!a.enabled || !b.enabled || !(a.trigger || b.trigger) || !(a.body || b.body)) continue;
            if (boxesOverlap(items[i].box, items[j].box)) pairs.emplace(i, j);
        }
    return pairs;
}

// Finds the nearest enabled box within reach, whether or not it is a trigger. The strict
// comparison keeps the lower id when two distances are equal.
std::optional<std::pair<double, std::uint32_t>> bruteRay(const std::vector<Item>& items, glm::vec3 origin,
                                                         glm::vec3 dir, float maxDistance) {
    std::optional<std::pair<double, std::uint32_t>> best;
    // A unit direction makes entry distances comparable with maxDistance, whatever length dir has.
    const glm::dvec3 d = glm::normalize(glm::dvec3(dir));
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (!items[i].options.enabled) continue;
        const auto entry = rayEntry(items[i].box, glm::dvec3(origin), d, kTouchSlop);
        if (entry && entry->distance <= maxDistance && (!best || entry->distance < best->first))
            best.emplace(entry->distance, i);
    }
    return best;
}

class Clutter : public testing::Test {
protected:
    // Cells of 1 m, so many boxes straddle cell walls; a few boxes are too large for the grid.
    Clutter() : space(1.0) {
        // Ids 0 to 39 become the bodies; the other 360 stay still unless a frame picks them.
        for (int i = 0; i < 400; ++i) items.push_back(randomItem(i < 40));
        for (std::uint32_t i = 0; i < items.size(); ++i) space.add(i, items[i].box, items[i].options);
    }

    Item randomItem(bool body) {
        Item item;
        // The rare large size gives half extents of 6 to 60 m, against centres at most 12 m from
        // the origin along each axis.
        const float size = random.chance(0.02f) ? 60.0f : random.uniform(0.05f, 2.5f);
        item.box = test::box(
            random.inCube(12),
            {size * random.uniform(0.1f, 1), size * random.uniform(0.1f, 1), size * random.uniform(0.1f, 1)},
            random.rotation());
        item.options.body = body;
        item.options.trigger = random.chance(0.5f);
        item.options.enabled = random.chance(0.9f);
        return item;
    }

    test::Random random{2024};
    std::vector<Item> items;
    CollisionSpace space;
};

TEST_F(Clutter, ContactsMatchBruteForceWhileThingsMoveAndSwitch) {
    PairSet before;
    std::vector<Contact> entered, left;
    for (int frame = 0; frame < 40; ++frame) {
        std::set<std::uint32_t> switchedOff;
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.options.body || random.chance(0.05f)) {
                item.box.center += random.inCube(0.6f);
                // Normalizing after each turn stops rounding errors from building up over the
                // frames and pulling the quaternion off unit length.
                item.box.rotation =
                    glm::normalize(item.box.rotation * test::turn(random.uniform(-20, 20), {0, 1, 1}));
                if (random.chance(0.03f)) item.box.halfExtents *= random.chance(0.5f) ? 4.0f : 0.25f;
                // Comes after the resize, so one call passes on the move, the turn and the new
                // extents together.
                space.setBox(i, item.box);
            }
            if (random.chance(0.03f)) {
                item.options.enabled = !item.options.enabled;
                space.setEnabled(i, item.options.enabled);
                if (!item.options.enabled) switchedOff.insert(i);
            }
        }
        // Both vectors are reused from frame to frame, so any contact left over from the last step
        // would show as a mismatch below.
        space.step(entered, left);
        const PairSet now = bruteOverlaps(items);

        // Pairs that lost a member to a switch-off end silently; the rest enter and leave as found.
        PairSet carried;
        for (const auto& p : before)
            if (!switchedOff.contains(p.first) && !switchedOff.contains(p.second)) carried.insert(p);
        // Entered is what overlaps now but was not carried over; left is what was carried over but
        // no longer overlaps.
        PairSet expectEntered, expectLeft, gotEntered, gotLeft;
        for (const auto& p : now)
            if (!carried.contains(p)) expectEntered.insert(p);
        for (const auto& p : carried)
            if (!now.contains(p)) expectLeft.insert(p);
        // A set would swallow a contact reported twice, so the result of each insertion is checked
        // as well.
        for (const Contact& c : entered) EXPECT_TRUE(gotEntered.emplace(c.a, c.b).second) << "twice";
        for (const Contact& c : left) EXPECT_TRUE(gotLeft.emplace(c.a, c.b).second) << "twice";
        ASSERT_EQ(gotEntered, expectEntered) << "frame " << frame;
        ASSERT_EQ(gotLeft, expectLeft) << "frame " << frame;
        // Entered contacts must come in strictly rising (a, b) order; for left ones the order is
        // not checked.
        for (std::size_t k = 1; k < entered.size(); ++k)
            EXPECT_LT(std::make_pair(entered[k - 1].a, entered[k - 1].b),
                      std::make_pair(entered[k].a, entered[k].b));
        before = now;
    }
    EXPECT_GT(before.size(), 20u) << "the scene should be busy enough to mean something";
}

TEST_F(Clutter, RayHitsMatchBruteForce) {
    int hits = 0;
    // The remainder of r by 4 sets the reach: 0 and 1 stay below 30 m, 2 goes up to 2000 m and 3
    // is endless. No step runs first, so rays must already see boxes as add filed them.
    for (int r = 0; r < 400; ++r) {
        const glm::vec3 origin = random.inCube(16);
        const glm::vec3 dir = random.inCube(1) + glm::vec3(0, 0, 0.01f);
        // Short rays walk the grid; long and endless ones test every box.
        const float maxDistance = r % 4 == 3 ? INFINITY : random.uniform(0.5f, r % 4 == 2 ? 2000.0f : 30.0f);
        const auto expected = bruteRay(items, origin, dir, maxDistance);
        const auto hit = space.raycast(origin, dir, maxDistance);
        // Must stop on a mismatch, since the lines below read through both optionals.
        ASSERT_EQ(bool(hit), bool(expected)) << "ray " << r;
        if (!hit) continue;
        ++hits;
        EXPECT_NEAR(hit->distance, expected->first, 1e-4) << "ray " << r;
        EXPECT_EQ(hit->id, expected->second) << "ray " << r;
    }
    // Guards against a run in which nearly every ray misses and the comparisons above prove
    // little.
    EXPECT_GT(hits, 100);
}

}  // namespace
}  // namespace gg
