// A shipped runner level in a small scene (level manager, in-level panels, firework) for the runner
// tests, with handles on the controller's objects and helpers that play contacts as the physics does.
#pragma once
#include <string>
#include <vector>

#include "game/runner/ur_playe_controller.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"
#include "tests/levels/game_fixture.h"

using namespace gallop;

namespace gg::testing {

class RunnerFixture : public GameFixture {
protected:
    void SetUp() override {
        boot("RunnerTest", "tests/runner/fixtures", 1);
        frame();
    }

    UR_PlayeController& pc() { return *world().findByTag("Player")->getComponent<UR_PlayeController>(); }
    SceneObject& runner() { return *pc().self; }
    PathFollower& follower() { return *pc().fatherFollow->getComponent<PathFollower>(); }
    SceneObject& level() { return LevelManager::Instance()->CurrentLevel()->object(); }

    void tap() {
        in().press({540, 600});
        frame();
        in().release();
        frame();
    }

    // A trigger volume with that tag, away from the track, handed to the controller as a contact.
    Collider& volume(const std::string& tag) {
        SceneObject& o = world().createObject(tag + "Volume");
        o.setTag(tag);
        o.setPosition({500, -50, 500});
        auto& box = o.addComponent<BoxCollider>();
        box.isTrigger = true;
        return box;
    }
    SceneObject& touch(const std::string& tag) {
        Collider& c = volume(tag);
        pc().triggerEntered(c);
        return c.object();
    }
    // Fruit until the score reaches `score` (from a lower one).
    void raiseTo(int score) {
        while (pc().totalCount < score) touch("Fruit");
    }

    // The names of the stage objects now shown, in the controller's order.
    std::vector<std::string> shownStage() {
        UR_PlayeController& c = pc();
        const std::pair<const char*, Ref<SceneObject>*> all[] = {{"u1", &c.u1Player},
                                                                 {"u1InitialMud", &c.u1InitialMud},
                                                                 {"u1Mud", &c.u1Mud},
                                                                 {"u1Horn", &c.u1Horn},
                                                                 {"u1Wings", &c.u1Wings},
                                                                 {"u2", &c.u2Player},
                                                                 {"u2Mud", &c.u2Mud},
                                                                 {"u3", &c.u3Player},
                                                                 {"u3Mud", &c.u3Mud},
                                                                 {"u4", &c.u4Player},
                                                                 {"u4Mud", &c.u4Mud},
                                                                 {"u4SecondTail", &c.u4SecondTail},
                                                                 {"u4ThirdTail", &c.u4ThirdTail},
                                                                 {"greenGas", &c.greenGasFX}};
        std::vector<std::string> out;
        for (auto& [name, ref] : all)
            if ((*ref)->isShown()) out.push_back(name);
        return out;
    }
    int childrenNamed(const SceneObject& parent, const std::string& name) {
        int n = 0;
        for (SceneObject* c : parent.children()) n += c->name() == name && !c->isBeingDestroyed();
        return n;
    }
    float speed() { return follower().speed; }
};

}  // namespace gg::testing
