/*
 * Drives colliders through a whole World and checks the contacts and ray hits that come out. A
 * test places boxes beside the runner, moves something and steps the world; the hooks then add to
 * the counters that the test reads. Placement changes take effect at the next step, so the order
 * is change, step, check. Most cases depend on a first step that files a box while it is clear of
 * the runner, so that what follows tests an update and not the first filing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace {

// Records what the hooks report, with tags in order of arrival. Runner and boxes each carry one,
// so either side of a contact can be checked.
class ContactCounter : public gg::Behaviour {
public:
    int entered = 0, left = 0;
    std::vector<std::string> tags;
    bool switchOffOtherOnEnter = false;
    void triggerEntered(gg::Collider& other) override {
        ++entered;
        tags.push_back(other.object().tag());
        // Disables the other collider from inside the hook, while the contact is still being
        // reported.
        if (switchOffOtherOnEnter) other.setEnabled(false);
    }
    void triggerLeft(gg::Collider&) override { ++left; }
};
GG_REGISTER(ContactCounter, gg::Behaviour, "PhysContactCounter") {}

// A runner (a moving body) at the origin and the boxes a test puts beside it.
struct Track {
    // Has to stay ahead of runner, whose initializer creates an object in it.
    gg::World world;
    gg::SceneObject& runner = world.createObject("Runner");
    ContactCounter* counter = nullptr;
    Track() {
        runner.setTag("Player");
        runner.addComponent<gg::MovingBody>();
        auto& c = runner.addComponent<gg::BoxCollider>();
        // Sizes are full extents, so the runner reaches 0.25 m to each side and 0.5 m ahead and
        // behind.
        c.size = {0.5f, 1, 1};
        counter = &runner.addComponent<ContactCounter>();
    }
    // Makes a trigger without a MovingBody, 0.1 m deep: at z = 5 it spans 4.95 to 5.05.
    gg::SceneObject& box(float z, const std::string& tag) {
        auto& o = world.createObject("Box");
        o.setTag(tag);
        o.setPosition({0, 0, z});
        auto& c = o.addComponent<gg::BoxCollider>();
        c.isTrigger = true;
        c.size = {0.5f, 1, 0.1f};
        o.addComponent<ContactCounter>();
        return o;
    }
    // Steps the world steps + 1 times, as both ends are included; steps must be at least 1 because
    // it divides. Keep the stride short against the boxes: run(0, 20, 200) moves 0.1 m at a time,
    // so the 1 m deep runner cannot jump over one.
    void run(float fromZ, float toZ, int steps) {
        for (int i = 0; i <= steps; ++i) {
            runner.setPosition({0, 0, fromZ + (toZ - fromZ) * i / steps});
            world.step(1.0 / 60);
        }
    }
};

// Inheriting from Track lets the tests use world, runner, box and run as their own.
struct ColliderTest : ::testing::Test, Track {};

TEST_F(ColliderTest, BodyCrossingTriggersEntersAndLeavesEachOnceAndBothSidesHear) {
    auto& a = box(5, "Fruit");
    box(10, "Mushroom");
    run(0, 20, 200);
    EXPECT_EQ(counter->entered, 2);
    EXPECT_EQ(counter->left, 2);
    EXPECT_EQ(counter->tags, (std::vector<std::string>{"Fruit", "Mushroom"}));
    EXPECT_EQ(a.getComponent<ContactCounter>()->entered, 1);
}

TEST_F(ColliderTest, SwitchedOffOrHiddenCollidersMakeNoContactsAndEndSilently) {
    auto& off = box(5, "Off");
    off.getComponent<gg::BoxCollider>()->setEnabled(false);
    auto& hidden = box(10, "Hidden");
    // Turns off the whole object, where the case above disables just its collider.
    hidden.setActive(false);
    run(0, 12, 120);
    EXPECT_EQ(counter->entered, 0);
    // Switched off inside its own contact: no left hook, and no second contact later.
    auto& once = box(15, "Once");
    // The first pass enters and disables the box, the runner moves off it, and the second pass
    // crosses the same spot again. Only that first entry may be counted.
    counter->switchOffOtherOnEnter = true;
    run(14, 16, 40);
    run(16, 14, 40);
    EXPECT_EQ(counter->entered, 1);
    EXPECT_EQ(counter->left, 0);
    EXPECT_FALSE(once.getComponent<gg::BoxCollider>()->enabled());
}

TEST_F(ColliderTest, StaticCollidersFollowMovesOfTheirAncestorsAndShapeSetters) {
    auto& holder = world.createObject("Prop");
    auto& b = box(-20, "Moved");
    b.setParent(&holder, false);
    // Files the box at z = -20, so the move of its parent has to update an existing entry.
    world.step(1.0 / 60);
    holder.setPosition({0, 0, 50});  // the box rides along with its parent, to z = 30
    run(25, 35, 100);
    EXPECT_EQ(counter->entered, 1);
    // A box grown through its setter reaches the runner standing beside it.
    auto& side = box(50, "Grown");
    // At x = 3 the box starts at 2.75, well clear of the runner's side at 0.25. Growing to 8 m
    // wide takes its near side to 3 - 4 = -1, across the runner.
    side.setPosition({3, 0, 50});
    runner.setPosition({0, 0, 50});
    world.step(1.0 / 60);
    EXPECT_EQ(counter->entered, 1);
    side.getComponent<gg::BoxCollider>()->setSize({8, 1, 1});
    world.step(1.0 / 60);
    EXPECT_EQ(counter->entered, 2);
}

TEST_F(ColliderTest, RaysHitTheNearestColliderTriggersIncluded) {
    box(5, "Near");
    box(9, "Far");
    world.step(1.0 / 60);
    auto hit = gg::PhysicsSystem::of(world).raycast({0, 0, 2}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().tag(), "Near");
    // The near face is at 5 - 0.05 = 4.95 and the ray starts at 2, which leaves 2.95.
    EXPECT_NEAR(hit->distance, 2.95f, 1e-4);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5);
}

TEST_F(ColliderTest, PlacementChangesThatLeaveTheBoxAsItWasCostThePhysicsNothing) {
    gg::SceneObject& fruit = box(5, "Fruit");
    world.step(1.0 / 60);
    const auto& space = gg::PhysicsSystem::of(world).space();
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool boxMoves;
    };
    // The changes run in order on the same fruit, each starting from where the last one left it.
    // Repeating the position must come before the bob, which lifts the fruit away from it.
    const Change changes[] = {
        {"the same position again",
         [&] {
             fruit.setPosition({0, 0, 5});
         },
         false},
        {"the same rotation again", [&] { fruit.setLocalRotation(fruit.localRotation()); }, false},
        {"a turn",
         [&] {
             fruit.turnBy({0, 30, 0});
         },
         true},
        {"a bob",
         [&] {
             fruit.moveBy({0, 0.05f, 0}, false);
         },
         true},
    };
    for (const Change& c : changes) {
        const std::uint64_t before = space.boxesSet();
        c.apply();
        world.step(1.0 / 60);
        // Comparing with exactly 1 also catches a box that is set more than once for a single
        // change.
        EXPECT_EQ(space.boxesSet() - before, c.boxMoves ? 1u : 0u) << c.what;
    }
}

}  // namespace

// Whatever changes a static collider's box after it was filed reaches the physics in the next step:
// each change puts a box that stood clear of the runner onto it.
TEST_F(ColliderTest, AnyPlacementChangeThatBringsABoxOntoTheRunnerMakesAContact) {
    struct Change {
        const char* what;
        std::function<void(Track&)> apply;
    };
    const Change changes[] = {
        {"its parent moves it there",
         [](Track& t) {
             auto& holder = t.world.createObject("Holder");
             holder.setPosition({0, 0, 20});
             t.box(0, "Moved").setParent(&holder, false);
             t.world.step(1.0 / 60);
             holder.setPosition({0, 0, 0});
         }},
        {"it is teleported there",
         [](Track& t) {
             auto& b = t.box(20, "Teleported");
             t.world.step(1.0 / 60);
             b.setPosition({0, 0, 0});
         }},
        {"its parent's scale stretches it there",
         [](Track& t) {
             auto& holder = t.world.createObject("Holder");
             // The box's near face starts at 0.9 - 0.05 = 0.85, beyond the runner's front at 0.5.
             // Scaled by 10 it is 1 m deep and begins at 0.4.
             holder.setPosition({0, 0, 0.9f});
             t.box(0, "Stretched").setParent(&holder, false);
             t.world.step(1.0 / 60);
             holder.setLocalScale({1, 1, 10});
         }},
        {"it turns a corner into it, inside the box it is filed by",
         [](Track& t) {
             // A cube 6 cm clear of the runner's side; turned by 45 degrees its edge reaches 0.42 m out.
             auto& b = t.box(0, "Turned");
             b.getComponent<gg::BoxCollider>()->size = gg::vec3(0.6f);
             b.setPosition({0.61f, 0, 0});
             t.world.step(1.0 / 60);
             // The edge now comes to about 0.61 - 0.42 = 0.19, inside the runner's 0.25.
             b.turnBy({0, 45, 0});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Track t;
        c.apply(t);
        // Still zero for two reasons: the box stood clear in the earlier step, and a change raises
        // no hook until the world steps.
        EXPECT_EQ(t.counter->entered, 0);
        t.world.step(1.0 / 60);
        EXPECT_EQ(t.counter->entered, 1);
    }
}
