// The camera's clearance keeps what it found of each mesh from frame to frame; whatever changes about
// a mesh after a search (its place, its parent's, its tags, its shape, whether it is shown) shows in
// the next search.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/camera_clearance.h"
#include "platform/core/world.h"
#include "platform/render/mesh_display.h"
#include "platform/render/mesh_primitives.h"

using namespace gallop;

namespace gg {
namespace {

// A unit box on a banner under a holder, 20 away along z, and a "Fruit" object without a mesh that
// serves as a tagged parent. The constructor steps the world once so that each test starts from a
// settled scene in which the default search finds nothing.
struct Scene {
    World world;
    SceneObject& holder = world.createObject("Holder");
    SceneObject& fruit = world.createObject("Fruit");
    SceneObject& banner = world.createObject("Banner", &holder);
    MeshDisplay& box = banner.addComponent<MeshDisplay>();

    Scene() {
        fruit.setTag("Fruit");
        box.primitive = PrimitiveShape::Box;
        banner.setLocalPosition({0, 2, 20});  // far from the camera at the origin
        world.step(1.0 / 60);
    }
    // Searches within 5 of the origin, ignores no object and passes through whatever is tagged
    // "Fruit".
    std::vector<CameraClearance::Obstacle> near() {
        return CameraClearance::obstaclesNear(world, vec3(0.0f), 5.0f, nullptr, {"Fruit"});
    }
};

struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
    size_t found;  // obstacles near the camera afterwards
};

TEST(CameraClearanceObstacles, WhatChangesAfterASearchShowsInTheNext) {
    // Every row starts with the banner out of reach and applies its change after one search has
    // already missed it.
    const std::vector<Change> changes = {
        {"nothing", [](Scene&) {}, 0},
        {"the mesh comes near",
         [](Scene& s) {
             s.banner.setLocalPosition({0, 2, 2});
         },
         1},
        {"its parent comes near",
         [](Scene& s) {
             // The banner's own position stays as it was; its world z becomes 20 - 18 = 2, so only
             // the parent's move can bring it into range.
             s.holder.setLocalPosition({0, 0, -18});
         },
         1},
        {"it grows to reach the camera", [](Scene& s) { s.box.size = vec3(1, 1, 40); }, 1},
        {"its own mesh grows",
         [](Scene& s) {
             // With the primitive off, the shape is the mesh set on the next line: 40 deep around
             // z 20, it spans z 0 to 40 and reaches the camera.
             s.box.primitive = PrimitiveShape::None;
             s.box.setMesh(std::make_shared<const Mesh>(makeBox(vec3(1, 1, 40))));
         },
         1},
        {"a shapeless display near the camera is given a shape",
         [](Scene& s) {
             s.box.primitive = PrimitiveShape::None;
             s.banner.setLocalPosition({0, 2, 2});
             // This search sees the display already near but shapeless, so the shape given next is
             // the only thing left that can make it an obstacle.
             EXPECT_TRUE(s.near().empty());
             s.box.primitive = PrimitiveShape::Sphere;
         },
         1},
        {"a sphere's radius grows to reach the camera",
         [](Scene& s) {
             s.box.primitive = PrimitiveShape::Sphere;
             // Searching once as a small sphere leaves the radius as the only later difference. At
             // radius 20 the surface comes within about 0.1 of the origin, since the centre is
             // sqrt(2*2 + 20*20), about 20.1, away.
             EXPECT_TRUE(s.near().empty());
             s.box.radius = 20;
         },
         1},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Scene s;
        // This search has to come before the change: without it nothing would have been kept from
        // the mesh, and the row would not test whether a kept result is renewed.
        EXPECT_TRUE(s.near().empty());
        c.apply(s);
        EXPECT_EQ(s.near().size(), c.found);
    }
}

TEST(CameraClearanceObstacles, AMeshNearTheCameraLeavesTheSearchWhen) {
    // The opposite direction: here the banner starts in range and each row but the first must take
    // it out. Tags count through the parents too, so tagging the holder or moving the banner under
    // the fruit has the same effect as tagging the banner itself.
    const std::vector<Change> changes = {
        {"nothing", [](Scene&) {}, 1},
        {"it goes far",
         [](Scene& s) {
             s.banner.setLocalPosition({0, 2, 40});
         },
         0},
        {"it is tagged as passed through", [](Scene& s) { s.banner.setTag("Fruit"); }, 0},
        {"its parent is tagged as passed through", [](Scene& s) { s.holder.setTag("Fruit"); }, 0},
        {"it goes under a passed-through object", [](Scene& s) { s.banner.setParent(&s.fruit); }, 0},
        {"it is hidden", [](Scene& s) { s.banner.setActive(false); }, 0},
        {"its display is switched off", [](Scene& s) { s.box.setEnabled(false); }, 0},
        {"its shape goes", [](Scene& s) { s.box.primitive = PrimitiveShape::None; }, 0},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.banner.setLocalPosition({0, 2, 2});
        const std::vector<CameraClearance::Obstacle> before = s.near();
        // Stops the test here when nothing is found, because the next lines read the first
        // element.
        ASSERT_EQ(before.size(), 1u);
        // The box is 1 high and centred at y 2, so it runs from 1.5 to 2.5.
        EXPECT_FLOAT_EQ(before[0].bottom, 1.5f);
        EXPECT_FLOAT_EQ(before[0].top, 2.5f);
        c.apply(s);
        EXPECT_EQ(s.near().size(), c.found);
    }
}

// Each field a drawn mesh is made from, changed on a display near the camera after a search: the next
// search finds the box a search that never saw the old value finds.
TEST(CameraClearanceObstacles, EachShapeFieldChangedAfterASearchShowsInTheNext) {
    // `before` sets up the old shape and `after` changes it; the search that could keep a stale
    // box runs between the two.
    struct ShapeChange {
        const char* what;
        std::function<void(MeshDisplay&)> before, after;
    };
    const std::vector<ShapeChange> changes = {
        {"a box's size", [](MeshDisplay&) {}, [](MeshDisplay& m) { m.size = vec3(2, 3, 1); }},
        {"the primitive", [](MeshDisplay&) {},
         [](MeshDisplay& m) {
             m.primitive = PrimitiveShape::Sphere;
             m.radius = 1.5f;
         }},
        {"a sphere's radius", [](MeshDisplay& m) { m.primitive = PrimitiveShape::Sphere; },
         [](MeshDisplay& m) { m.radius = 1.2f; }},
        {"a cylinder's height", [](MeshDisplay& m) { m.primitive = PrimitiveShape::Cylinder; },
         [](MeshDisplay& m) { m.height = 0.5f; }},
        {"a torus's tube", [](MeshDisplay& m) { m.primitive = PrimitiveShape::Torus; },
         [](MeshDisplay& m) { m.tubeRadius = 0.3f; }},
        {"a cylinder's segments", [](MeshDisplay& m) { m.primitive = PrimitiveShape::Cylinder; },
         [](MeshDisplay& m) { m.segments = 3; }},
        {"a sphere's rings", [](MeshDisplay& m) { m.primitive = PrimitiveShape::Sphere; },
         [](MeshDisplay& m) { m.rings = 3; }},
        {"the mesh set from code",
         [](MeshDisplay& m) { m.setMesh(std::make_shared<const Mesh>(makeBox(vec3(1, 1, 1)))); },
         [](MeshDisplay& m) { m.setMesh(std::make_shared<const Mesh>(makeBox(vec3(2, 1, 1)))); }},
    };
    // Uses EXPECT because a gtest ASSERT cannot return from a lambda that yields a value; when
    // nothing is found, empty bounds let the remaining rows still run.
    auto boxOf = [](Scene& s) {
        const std::vector<CameraClearance::Obstacle> found = s.near();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? MeshBounds{} : found[0].box;
    };
    for (const ShapeChange& c : changes) {
        SCOPED_TRACE(c.what);
        // `kept` is searched with the old shape and again with the new one, while `fresh` goes
        // through the same two steps before its only search. Their boxes must agree.
        Scene kept, fresh;
        for (Scene* s : {&kept, &fresh}) s->banner.setLocalPosition({0, 2, 2});
        c.before(kept.box);
        const MeshBounds old = boxOf(kept);
        c.after(kept.box);
        c.before(fresh.box);
        c.after(fresh.box);
        const MeshBounds now = boxOf(kept), want = boxOf(fresh);
        // Guards the two checks below: if the change left the box as it was, a stale box would
        // pass them. Only the max corner is compared, so a new row needs a change that moves that
        // corner.
        EXPECT_NE(old.max, want.max) << "the change should make another box";
        EXPECT_EQ(now.min, want.min);
        EXPECT_EQ(now.max, want.max);
    }
}

// What is left out depends on the search's own ignored object and pass-through list, not only on the
// scene: a search that asks with others than the last one does not get the last one's answer.
TEST(CameraClearanceObstacles, EachSearchLeavesOutWhatItsOwnArgumentsSay) {
    Scene s;
    s.banner.setLocalPosition({0, 2, 2});
    auto found = [&](const SceneObject* ignore, const std::vector<std::string>& pass) {
        return CameraClearance::obstaclesNear(s.world, vec3(0.0f), 5.0f, ignore, pass).size();
    };
    // A tag outside the usual "Fruit" list, so that the pass-through argument alone decides
    // whether the banner counts.
    s.banner.setTag("Sign");
    EXPECT_EQ(found(nullptr, {"Fruit"}), 1u);
    // Ignoring the holder also leaves out the banner beneath it. The next line repeats the first
    // question and must find the banner again, so an exclusion lasts for one search only.
    EXPECT_EQ(found(&s.holder, {"Fruit"}), 0u);
    EXPECT_EQ(found(nullptr, {"Fruit"}), 1u);
    EXPECT_EQ(found(nullptr, {"Sign"}), 0u);
    EXPECT_EQ(found(nullptr, {"Fruit"}), 1u);
    // Ignoring an unrelated object with an empty pass-through list must not hide the banner.
    EXPECT_EQ(found(&s.fruit, {}), 1u);
    EXPECT_EQ(found(&s.banner, {}), 0u);
}

TEST(CameraClearanceObstacles, AKeptObstacleFollowsItsMeshUpAndDown) {
    Scene s;
    s.banner.setLocalPosition({0, 2, 2});
    ASSERT_EQ(s.near().size(), 1u);
    s.banner.setLocalPosition({0, 3, 2});
    const std::vector<CameraClearance::Obstacle> moved = s.near();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_FLOAT_EQ(moved[0].bottom, 2.5f);
    EXPECT_FLOAT_EQ(moved[0].top, 3.5f);
    // The old centre at y 2 now lies below the box, which spans 2.5 to 3.5, so a box kept from the
    // first search would fail here.
    EXPECT_FALSE(CameraClearance::inside(moved, vec3(0, 2, 2), 0));
    EXPECT_TRUE(CameraClearance::inside(moved, vec3(0, 3, 2), 0));
}

}  // namespace
}  // namespace gg
