// The base of the dress-up controller tests: a small rig built in code on a headless engine. A straight
// track carries "Follow" and, below it, the runner "Player" with UR_Lv2_PlayeController, steering and
// the unicorn with every accessory; beside it the cameras, lights, princess, companions with their
// slits and carpets, the in-level UI and "Global_Effect". Touches are delivered straight to the
// controller's trigger hooks by tag; frames run at a chosen fixed step.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/dressup/ur_lv2_playe_controller.h"
#include "game/levels/global_effect.h"
#include "game/levels/ui_manager_new.h"
#include "game/runner/slide_controller.h"
#include "game/services/android_taptic.h"
#include "game/services/vibrator_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/path/track.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/engine.h"
#include "tests/support/game_harness.h"

using namespace gallop;

namespace gg::testing {

// Absolute path from the build's source folder, so the tests find their resources from any working
// directory. It is the only resource root the rig boots with.
inline const std::string kDressFixtures = std::string(GG_SOURCE_DIR) + "/tests/dressup/fixtures";

// Input set by the test for the coming frames.
class TestInput : public InputSource {
public:
    // Used for one frame only and then dropped; set it again for each frame that needs new input.
    std::function<void(int64_t frame, InputState&)> next;
    void sample(int64_t frame, InputState& s) override {
        s.beginFrame();
        // The member is emptied before the call, so a callback may set `next` itself for the
        // following frame without losing it.
        if (next) std::exchange(next, nullptr)(frame, s);
    }
};

// Tests set up state through the named objects, call the controller's hooks with touch and leave,
// and let time pass with frames. The raw pointers and both maps refer to objects of the booted
// engine, so they hold only from SetUp to TearDown; a test that rebuilds the rig must fetch its
// references again.
class DressupTest : public ::testing::Test {
protected:
    test::GameHarness game;
    Engine* engine = nullptr;
    TestInput* keys = nullptr;
    LogCapture log;
    UR_Lv2_PlayeController* c = nullptr;
    PathFollower* follower = nullptr;
    // Filled by make, trigger volumes included, under "Touch" plus the tag. Names must be unique:
    // a second object of the same name replaces the first here.
    std::map<std::string, SceneObject*> objects;  // every named object of the rig
    std::map<std::string, BoxCollider*> touches;  // trigger objects by tag
    // Seconds of each frame. SetUp leaves it alone, so a changed value also applies to the first
    // frame of a rebuilt rig.
    double step = 1.0 / 60;

    void SetUp() override {
        // Some tests run SetUp repeatedly on one fixture; entries left from the last engine would
        // be dangling pointers, and volume would hand them out.
        objects.clear();
        touches.clear();
        game.options().resourceRoots = {kDressFixtures};
        engine = &game.boot();
        auto input = std::make_unique<TestInput>();
        // Taken before the move, after which the engine owns the input.
        keys = input.get();
        engine->setInput(std::move(input));
        build();
    }
    void TearDown() override { game.shutDown(); }

    World& world() { return engine->world(); }
    // An unknown name throws from the map, so a misspelt one fails the test at once.
    SceneObject& obj(const std::string& name) { return *objects.at(name); }
    // The object must carry an Animator, as the unicorn, the princess and the three companions do.
    Animator& animOf(const std::string& name) { return *obj(name).getComponent<Animator>(); }
    bool shown(const std::string& name) { return obj(name).isShown(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->stepFrame(step);
    }
    // The trigger volume of that tag touches the runner, or stops touching it.
    void touch(const std::string& tag) { c->triggerEntered(volume(tag)); }
    // Passes the same collider that touch passed for this tag, so entering and leaving match up.
    void leave(const std::string& tag) { c->triggerLeft(volume(tag)); }
    // The follower on "Follow" holds the running speed; the runner is carried along as its child.
    float speed() const { return follower->speed; }
    // World position: the travel along the track plus the runner's own offset from "Follow".
    vec3 runner() { return obj("Player").position(); }

    // Finds the trigger for a tag, or makes it on first use and keeps it. The count of earlier
    // volumes spaces them out: the first stands at x = 1000, the second at 1010.
    BoxCollider& volume(const std::string& tag) {
        auto it = touches.find(tag);
        if (it != touches.end()) return *it->second;
        // Far off the track, so the physics never reports them by itself.
        SceneObject& o = make("Touch" + tag, "Level", vec3(1000.0f + 10.0f * touches.size(), -100, 0));
        o.setTag(tag);
        auto& box = o.addComponent<BoxCollider>();
        box.isTrigger = true;
        return *(touches[tag] = &box);
    }

    // Creates an object, places it relative to its parent and records it by name. The parent must
    // have been made earlier, since it is looked up in the same map; an empty parent name makes a
    // root.
    SceneObject& make(const std::string& name, const std::string& parent, vec3 position = vec3(0.0f),
                      bool active = true) {
        SceneObject& o = world().createObject(name, parent.empty() ? nullptr : &obj(parent));
        o.setLocalPosition(position);
        o.setActive(active);
        objects[name] = &o;
        return o;
    }
    // One shared controller is enough, as the tests only read and set flags such as isHappy,
    // isSlip and isRun.
    Animator& animated(SceneObject& o) {
        auto& a = o.addComponent<Animator>();
        a.controller = "Test/DressFlags";
        return a;
    }
    // A flat strip of two triangles whose blend shape 0 lifts its far edge (rolled up at 100).
    static std::shared_ptr<const Mesh> carpetMesh() {
        auto m = std::make_shared<Mesh>();
        m->positions = {{-1, 0, 0}, {1, 0, 0}, {1, 0, 2}, {-1, 0, 2}};
        m->indices = {0, 1, 2, 0, 2, 3};
        // Offsets per vertex in the order of the positions: the near edge stays, the far one moves
        // by (0, 1, -2). At full weight (1, 0, 2) lands on (1, 1, 0), so the strip stands upright
        // over its near edge.
        m->blendShapes.push_back({"Rolled", {{0, 0, 0}, {0, 0, 0}, {0, 1, -2}, {0, 1, -2}}, {}});
        return m;
    }

    // Builds parents before children, then fills in the controller's fields, then switches the
    // level on and runs one frame. A new object has to be made before the field table that looks
    // it up.
    void build() {
        // Inactive while the rig is incomplete, so that the level comes alive only once the
        // controller has its references.
        make("Level", "", vec3(0.0f), false);
        SceneObject& track = make("WavySpline", "Level");
        track.setTag("WavySpline");
        auto& t = track.addComponent<Track>();
        // Straight along z from the origin, so the distance run can be read off as z, and x shows
        // sideways movement alone.
        t.points = {vec3(0, 0, 0), vec3(0, 0, 400)};
        SceneObject& follow = make("Follow", "Level");
        follow.setTag("Follow");
        follower = &follow.addComponent<PathFollower>();
        follower->track = &t;

        SceneObject& self = make("Player", "Follow");
        self.setTag("Player");
        auto& slide = self.addComponent<SlideController>();
        slide.widthLimit = 1.5f;
        SceneObject& unicorn = make("Unicorn", "Player");
        animated(unicorn);
        // Wearable pieces and dirt start hidden; only the original hair, made below, is on show.
        for (const char* part : {"tears", "mud", "hair", "shoes", "dirtyShoes", "wings", "bow", "dirtyBow",
                                 "clothes", "dirtyClothes", "greenGasFX"})
            make(part, "Unicorn", vec3(0.0f), false);
        make("originalHair", "Unicorn");
        self.addComponent<MovingBody>();
        auto& box = self.addComponent<BoxCollider>();
        box.isTrigger = true;
        c = &self.addComponent<UR_Lv2_PlayeController>();
        // This point and the next differ in height and depth, which lets tests tell where an
        // effect was spawned.
        make("fxPos", "Player", vec3(0, 1, 0.5f));
        make("mudExplodePos", "Player", vec3(0, 0.2f, 0));
        make("stepTargetPos", "Follow");
        make("endPos", "Follow");
        // Two units behind the runner's carrier. The third companion's place hangs under this
        // object, at (1, 0, -2) as seen from "Follow".
        make("retinueParent", "Follow", vec3(0, 0, -2));
        make("retinuePosition", "Follow", vec3(0, 0, -2));
        make("retinuePos3", "retinueParent", vec3(1, 0, 0));

        // Only the following camera and the prop start active; light1 starts off and light2 on,
        // the pair that a photo stop swaps.
        for (const char* cam : {"followCam", "endCam", "winCam", "virtalRenderCam", "light1", "prop"})
            make(cam, "Level", vec3(0.0f), std::string(cam) == "followCam" || std::string(cam) == "prop");
        make("light2", "Level");
        make("turnAround", "Level").setLocalEulerAngles(vec3(0, 180, 0));
        SceneObject& princess = make("princess", "Level", vec3(0, 0, 300));
        animated(princess);
        make("princessTears", "princess");

        for (const char* n : {"1", "2"}) {
            const std::string s = n;
            // The rest of a companion's set is placed from this z: for the first, the follow
            // condition is at 30, the companion at 40, its place and slit at 45; for the second
            // 70, 80 and 85.
            const float z = s == "1" ? 40.0f : 80.0f;
            animated(make("retinueUnicorn" + s, "Level", vec3(3, 0, z)));
            make("ru" + s + "FollowCondition", "Level", vec3(0, 0, z - 10));
            make("demandCloud" + s, "retinueUnicorn" + s, vec3(0, 2, 0));
            make("retinuePos" + s, "Level", vec3(1, 0, z + 5));
            // Fifty units to the side of the track, out of the runner's way.
            auto& slitBox = make("slit" + s, "Level", vec3(50, 0, z + 5)).addComponent<BoxCollider>();
            slitBox.isTrigger = true;
            make("lavaBoiling" + s, "slit" + s);
            auto& skin = make("carpet" + s, "slit" + s, vec3(0.0f), false).addComponent<BlendShapeDisplay>();
            skin.mesh = carpetMesh();
            // Starts fully rolled up, on an object that is itself inactive.
            skin.weights = {100};
        }
        // The third companion has no slit or carpet, and its place moves along with "Follow"
        // instead of standing in the level.
        animated(make("retinueUnicorn3", "Level", vec3(-3, 0, 12)));
        make("ru3FollowCondition", "Level", vec3(0, 0, 10));
        make("demandCloud3", "retinueUnicorn3", vec3(0, 2, 0));

        SceneObject& ui = make("[UI]", "Level");
        ui.addComponent<UIManagerNew>();
        for (const char* panel : {"WinPanel", "PhotoFrame", "FlashLight"})
            make(panel, "[UI]", vec3(0.0f), false);
        SceneObject& fx = make("Global_Effect", "Level");
        auto& effect = fx.addComponent<GlobalEffect>();
        SceneObject& firework = make("Firework", "Global_Effect", vec3(0.0f), false);
        effect.firework = &firework;
        effect.fireworkPs = &firework.addComponent<ParticleSystem>();

        c->self = &self;
        c->playerUnicorn = &unicorn;
        // Pairs each reference field with the name of its object and assigns them in one loop; a
        // name that was never made throws. Names match the fields except for wavySpline and
        // fatherFollow, which take "WavySpline" and "Follow".
        for (auto [field, name] :
             std::initializer_list<std::pair<Ref<SceneObject> UR_Lv2_PlayeController::*, const char*>>{
                 {&UR_Lv2_PlayeController::tears, "tears"},
                 {&UR_Lv2_PlayeController::mud, "mud"},
                 {&UR_Lv2_PlayeController::originalHair, "originalHair"},
                 {&UR_Lv2_PlayeController::hair, "hair"},
                 {&UR_Lv2_PlayeController::shoes, "shoes"},
                 {&UR_Lv2_PlayeController::dirtyShoes, "dirtyShoes"},
                 {&UR_Lv2_PlayeController::wings, "wings"},
                 {&UR_Lv2_PlayeController::bow, "bow"},
                 {&UR_Lv2_PlayeController::dirtyBow, "dirtyBow"},
                 {&UR_Lv2_PlayeController::clothes, "clothes"},
                 {&UR_Lv2_PlayeController::dirtyClothes, "dirtyClothes"},
                 {&UR_Lv2_PlayeController::wavySpline, "WavySpline"},
                 {&UR_Lv2_PlayeController::fatherFollow, "Follow"},
                 {&UR_Lv2_PlayeController::fxPos, "fxPos"},
                 {&UR_Lv2_PlayeController::mudExplodePos, "mudExplodePos"},
                 {&UR_Lv2_PlayeController::greenGasFX, "greenGasFX"},
                 {&UR_Lv2_PlayeController::stepTargetPos, "stepTargetPos"},
                 {&UR_Lv2_PlayeController::followCam, "followCam"},
                 {&UR_Lv2_PlayeController::endCam, "endCam"},
                 {&UR_Lv2_PlayeController::winCam, "winCam"},
                 {&UR_Lv2_PlayeController::princess, "princess"},
                 {&UR_Lv2_PlayeController::princessTears, "princessTears"},
                 {&UR_Lv2_PlayeController::turnAround, "turnAround"},
                 {&UR_Lv2_PlayeController::endPos, "endPos"},
                 {&UR_Lv2_PlayeController::prop, "prop"},
                 {&UR_Lv2_PlayeController::virtalRenderCam, "virtalRenderCam"},
                 {&UR_Lv2_PlayeController::light1, "light1"},
                 {&UR_Lv2_PlayeController::light2, "light2"},
                 {&UR_Lv2_PlayeController::retinueParent, "retinueParent"},
                 {&UR_Lv2_PlayeController::retinuePosition, "retinuePosition"},
                 {&UR_Lv2_PlayeController::retinueUnicorn1, "retinueUnicorn1"},
                 {&UR_Lv2_PlayeController::ru1FollowCondition, "ru1FollowCondition"},
                 {&UR_Lv2_PlayeController::demandCloud1, "demandCloud1"},
                 {&UR_Lv2_PlayeController::retinuePos1, "retinuePos1"},
                 {&UR_Lv2_PlayeController::slit1, "slit1"},
                 {&UR_Lv2_PlayeController::lavaBoiling1, "lavaBoiling1"},
                 {&UR_Lv2_PlayeController::carpet1, "carpet1"},
                 {&UR_Lv2_PlayeController::retinueUnicorn2, "retinueUnicorn2"},
                 {&UR_Lv2_PlayeController::ru2FollowCondition, "ru2FollowCondition"},
                 {&UR_Lv2_PlayeController::demandCloud2, "demandCloud2"},
                 {&UR_Lv2_PlayeController::retinuePos2, "retinuePos2"},
                 {&UR_Lv2_PlayeController::slit2, "slit2"},
                 {&UR_Lv2_PlayeController::lavaBoiling2, "lavaBoiling2"},
                 {&UR_Lv2_PlayeController::carpet2, "carpet2"},
                 {&UR_Lv2_PlayeController::retinueUnicorn3, "retinueUnicorn3"},
                 {&UR_Lv2_PlayeController::ru3FollowCondition, "ru3FollowCondition"},
                 {&UR_Lv2_PlayeController::demandCloud3, "demandCloud3"},
                 {&UR_Lv2_PlayeController::retinuePos3, "retinuePos3"},
             })
            c->*field = objects.at(name);
        // Normal and slow speed differ from each other, from zero and from the debug speed, so a
        // speed check shows which rule set it.
        c->playerOriginalMoveSpeed = 6;
        c->playerSlowMoveSpeed = 2;
        c->stepSpeed = 3;
        c->retinueSpeed = 2;
        c->upgradeFX = TemplateRef{"Test/DressFx", world().loadTemplate("Test/DressFx")};
        // Shared on purpose of simplicity: spawned effects look alike, so tests check where they
        // appear.
        c->mudExplodeFX = c->upgradeFX;

        // Must come after the fields are filled; activated earlier, the controller could meet
        // empty references.
        obj("Level").setActive(true);
        frames(1);  // before-first-frame hooks: the panels and the animators are taken
    }
    // The run as the first tap leaves it.
    void run() {
        // Set directly, so a test starts at full speed without spending a frame on tap input.
        follower->setSpeed(c->playerOriginalMoveSpeed);
        animOf("Unicorn").setBool("isRun", true);
    }
};

}  // namespace gg::testing
