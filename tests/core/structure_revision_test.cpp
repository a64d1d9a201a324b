// World::structureRevision grows with every change that a search of the scene by name, tag or shown
// state could see, and stays put for changes it could not (moves, turns), so a behaviour that keeps
// what it found may trust it while the revision stays the same.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"
#include "tests/support/memory_assets.h"

namespace {

// Member order matters: the world is given a pointer to assets, and since members are destroyed in
// reverse order the world goes first. Each scene starts as A with child B, and C beside A as a
// second root, which leaves room to re-parent B and re-order C.
struct Scene {
    gg::testing::MemoryAssets assets;
    gg::World world;
    gg::SceneObject& a = world.createObject("A");
    gg::SceneObject& b = world.createObject("B", &a);
    gg::SceneObject& c = world.createObject("C");
    Scene() {
        world.setAssets(&assets);
        assets.texts["Prefabs/Thing"] = R"({"name": "Thing", "tag": "Player"})";
    }
};

TEST(StructureRevision, GrowsWithWhatASearchCouldSeeOnly) {
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
        bool grows;
    };
    const Change changes[] = {
        {"an object made", [](Scene& s) { s.world.createObject("D", &s.c); }, true},
        {"a template built in", [](Scene& s) { s.world.instantiate("Prefabs/Thing", &s.c); }, true},
        {"an object destroyed now", [](Scene& s) { s.world.destroyNow(s.b); }, true},
        {"an object destroyed at the end of the frame",
         [](Scene& s) {
             s.world.destroy(s.b);
             // The end-of-frame destruction needs a step to take effect. A step alone leaves the
             // revision as it was, as the "a frame" row shows, so the growth comes from the
             // destruction.
             s.world.step(1.0 / 60);
         },
         true},
        {"a re-parenting", [](Scene& s) { s.b.setParent(&s.c); }, true},
        {"a re-ordering", [](Scene& s) { s.c.setSiblingIndex(0); }, true},
        {"a rename", [](Scene& s) { s.b.setName("Body"); }, true},
        {"a retag", [](Scene& s) { s.b.setTag("Player"); }, true},
        {"a deactivation", [](Scene& s) { s.a.setActive(false); }, true},
        {"an activation",
         [](Scene& s) {
             // A starts active, and setting the same flag again does not count, so it has to be
             // hidden first. The inner check is needed because the hiding alone would already
             // satisfy the outer comparison.
             s.a.setActive(false);
             const uint64_t hidden = s.world.structureRevision();
             s.a.setActive(true);
             EXPECT_GT(s.world.structureRevision(), hidden);
         },
         true},
        {"a move",
         [](Scene& s) {
             s.b.setPosition({1, 2, 3});
         },
         false},
        {"a turn and a scale",
         [](Scene& s) {
             s.b.turnBy({0, 30, 0}), s.b.setLocalScale(gg::vec3(2));
         },
         false},
        {"a frame", [](Scene& s) { s.world.step(1.0 / 60); }, false},
        {"setting the same active flag", [](Scene& s) { s.a.setActive(true); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each row keeps one change from affecting the next. The revision is
        // read after the scene is built, so creating A, B and C does not count as growth.
        Scene s;
        const uint64_t before = s.world.structureRevision();
        c.apply(s);
        EXPECT_EQ(s.world.structureRevision() > before, c.grows);
    }
}

}  // namespace
