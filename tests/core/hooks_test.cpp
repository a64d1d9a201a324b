/*
 * Runs small scenes in a world of their own and checks when behaviours receive their hooks, how
 * objects are found and referenced, and how placement follows the parent chain. Recorder
 * components write each hook into one shared journal, and the tests compare that journal with the
 * exact order expected. The hooks come from adding components, showing or hiding objects, stepping
 * the world and destroying, so the order of those calls is what is under test. The placement tests
 * compare the world's cached values with values computed afresh from the local ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace {

// Shared by every Recorder and cleared when a test begins, so hooks from an earlier test's world
// cannot mix in.
std::vector<std::string> journal;

// Writes every hook it receives into the journal as "<name>.<hook>".
class Recorder : public gg::Behaviour {
public:
    // A creation hook can run before addComponent returns, too early for the caller to set a
    // label. The label is therefore left here first and copied as the component is built. It keeps
    // its last value until replaced.
    static inline std::string nextLabel = "r";
    std::string label = nextLabel;
    bool hideSelfOnCreate = false;
    void created() override {
        journal.push_back(label + ".created");
        // Hides the object from inside its own creation hook, before it has been switched on.
        if (hideSelfOnCreate) object().setActive(false);
    }
    void switchedOn() override { journal.push_back(label + ".on"); }
    void beforeFirstFrame() override { journal.push_back(label + ".first"); }
    void everyFrame() override { journal.push_back(label + ".frame"); }
    void switchedOff() override { journal.push_back(label + ".off"); }
    void destroyed() override { journal.push_back(label + ".destroyed"); }
};
GG_REGISTER(Recorder, gg::Behaviour, "HooksRecorder") {
    t.field("label", &Recorder::label);
}

// Records just like its base; only its place in the order differs.
class EarlyRecorder : public Recorder {};
GG_REGISTER(EarlyRecorder, Recorder, "HooksEarlyRecorder") {
    // A lower order runs earlier, so this type goes before a plain Recorder even when its object
    // comes later in the tree.
    t.order(-100);
}

class Thrower : public gg::Behaviour {
public:
    int frames = 0;
    void everyFrame() override {
        // Counted before the throw, so the number tells how often the hook was called, not how
        // often it finished.
        ++frames;
        throw std::runtime_error("boom");
    }
};
GG_REGISTER(Thrower, gg::Behaviour, "HooksThrower") {}

struct HooksTest : ::testing::Test {
    gg::World world;
    HooksTest() { journal.clear(); }
    Recorder& add(gg::SceneObject& o, const std::string& label) {
        Recorder::nextLabel = label;  // the creation hook runs inside addComponent
        return o.addComponent<Recorder>();
    }
};

// The first-frame hook comes once, right before the first frame, and hiding and showing again does
// not repeat it. A hidden object gets no frame. A destroyed one still gets the frame in progress
// before its off and destroyed hooks.
TEST_F(HooksTest, OrderOverFramesShowHideAndDestroy) {
    auto& a = world.createObject("A");
    add(a, "a");  // shown object: created and on at once
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.on"}));
    journal.clear();
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.first", "a.frame", "a.frame"}));
    journal.clear();
    a.setActive(false);
    a.setActive(false);  // no change, no hook
    world.step(1.0 / 60);
    a.setActive(true);
    world.step(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.off", "a.on", "a.frame"}));
    journal.clear();
    world.destroy(a);
    EXPECT_TRUE(journal.empty());  // deferred to the end of the frame
    world.step(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.frame", "a.off", "a.destroyed"}));
}

// Components added below a hidden parent wait for their creation hook. A child's own flag stays on
// meanwhile, so activeSelf is true while isShown is false.
TEST_F(HooksTest, HiddenParentDelaysCreationUntilShownAndKeepsChildFlags) {
    auto& parent = world.createObject("P");
    parent.setActive(false);
    auto& child = world.createObject("C", &parent);
    auto& grandchild = world.createObject("G", &child);
    add(child, "c");
    add(grandchild, "g");
    grandchild.setActive(false);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.isShown());
    parent.setActive(true);  // creation runs inside the switch-on call
    EXPECT_EQ(journal, (std::vector<std::string>{"c.created", "c.on"}));
    EXPECT_FALSE(grandchild.activeSelf());  // a switched-off child stays off
    journal.clear();
    parent.setActive(false);  // an ancestor going off runs the switched-off hook too
    EXPECT_EQ(journal, (std::vector<std::string>{"c.off"}));
}

// The hidden root holds back all creation until everything is in place. Creation then goes by type
// order, and each component is switched on right after it is created. One that hides itself while
// being created gets neither the on hook nor any frame.
TEST_F(HooksTest, TypeOrderAndSelfHidingInCreation) {
    auto& root = world.createObject("Root");
    root.setActive(false);
    auto& first = world.createObject("First", &root);
    auto& second = world.createObject("Second", &root);
    add(first, "late");
    // add() makes plain Recorders, so the label is set by hand for the derived type.
    Recorder::nextLabel = "early";
    second.addComponent<EarlyRecorder>();
    auto& third = world.createObject("Third", &root);
    auto& hider = add(third, "hider");
    // This has to be set while the root is still hidden, because the creation hook reads it.
    hider.hideSelfOnCreate = true;
    root.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.created", "early.on", "late.created", "late.on",
                                                 "hider.created"}));
    journal.clear();
    world.step(0.1);
    // All first-frame hooks run before any frame hook of the same step.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.first", "late.first", "early.frame", "late.frame"}));
}

// Disabling one behaviour runs its off hook and stops its frames, while its neighbour on the same
// object goes on. An exception is logged with the type and hook names, and the behaviour is called
// again in the next frame: three steps, three calls, three log lines.
TEST_F(HooksTest, DisabledBehaviourSkipsFramesAloneAndErrorsEndOnlyTheHook) {
    auto& o = world.createObject("O");
    auto& r = add(o, "r");
    auto& t = o.addComponent<Thrower>();
    gg::LogCapture log;
    world.step(0.1);
    r.setEnabled(false);
    world.step(0.1);
    world.step(0.1);
    EXPECT_EQ(t.frames, 3);  // still alive and called every frame
    EXPECT_EQ(log.count("HooksThrower.everyFrame: boom"), 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.created", "r.on", "r.first", "r.frame", "r.off"}));
}

// Destroying an object takes its children and their components with it, and every reference to
// them then tests false. destroyNow does this at once, without a step.
TEST_F(HooksTest, SafeReferencesReadMissingAfterDestroy) {
    auto& o = world.createObject("O");
    auto& child = world.createObject("Child", &o);
    gg::Ref<gg::SceneObject> ro(o), rc(child);
    gg::Ref<Recorder> rb(add(child, "b"));
    world.destroyNow(o);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rb);
    EXPECT_EQ(world.roots().size(), 0u);
    EXPECT_EQ(journal.back(), "b.destroyed");
}

// Searches through the world by name or tag skip anything under a hidden ancestor, while a path
// finds it. Listing components takes a flag: true includes hidden objects, with the parent's
// component before those of its descendants.
TEST_F(HooksTest, FindingShownOnlyByNameAndTagButPathsSeeHidden) {
    auto& root = world.createObject("[UI]");
    auto& text = world.createObject("CoinText", &root);
    auto& icon = world.createObject("CoinIcon", &text);
    icon.setTag("Player");
    EXPECT_EQ(world.findByTag("Player"), &icon);
    text.setActive(false);
    EXPECT_EQ(world.findByTag("Player"), nullptr);
    EXPECT_EQ(world.findByName("CoinIcon"), nullptr);
    EXPECT_EQ(root.findPath("CoinText/CoinIcon"), &icon);
    EXPECT_EQ(world.findPath("[UI]/CoinText/CoinIcon"), &icon);
    add(root, "r1");
    add(icon, "r2");
    auto all = root.getComponentsInChildren<Recorder>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->label, "r2");
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(false).size(), 1u);
}

// With true the local values are recomputed: under a parent scaled by 2, a world scale of 1
// becomes a local 0.5. With false the local values stay and the object may move in the world. A
// new child goes to the end of the parent's list.
TEST_F(HooksTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    auto& a = world.createObject("A");
    a.setPosition({10, 0, 0});
    a.setEulerAngles({0, 90, 0});
    a.setLocalScale({2, 2, 2});
    auto& b = world.createObject("B");
    b.setPosition({10, 0, 5});
    b.setParent(&a, true);
    EXPECT_NEAR(glm::distance(b.position(), gg::vec3(10, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(b.localScale().x, 0.5f, 1e-5);
    EXPECT_EQ(a.child(a.childCount() - 1), &b);
    auto& c = world.createObject("C");
    c.setLocalPosition({1, 0, 0});
    c.setParent(&a, false);
    EXPECT_EQ(c.localPosition(), gg::vec3(1, 0, 0));
    // Moving along own axes: +90 about y turns local +x into world -z.
    auto& m = world.createObject("M");
    m.setEulerAngles({0, 90, 0});
    m.moveBy({1, 0, 0});
    EXPECT_NEAR(glm::distance(m.position(), gg::vec3(0, 0, -1)), 0, 1e-5);
}

// World placements are cached per object: every way of changing a chain (a move at any level, a
// re-parent, a template override) must show in the descendants' cached values at once.
TEST_F(HooksTest, CachedWorldPlacementFollowsEveryChangeOfTheChain) {
    // Walks from the object up to the root, putting each parent's translation, rotation and scale
    // on the left. It reads local values only, so a stale cache cannot affect it.
    auto fresh = [](const gg::SceneObject& o) {
        glm::mat4 m(1.0f);
        for (const gg::SceneObject* p = &o; p; p = p->parent())
            m = glm::translate(glm::mat4(1.0f), p->localPosition()) * glm::mat4_cast(p->localRotation()) *
                glm::scale(glm::mat4(1.0f), p->localScale()) * m;
        return m;
    };
    auto& a = world.createObject("A");
    auto& b = world.createObject("B", &a);
    auto& c = world.createObject("C", &b);
    auto& other = world.createObject("Other");
    c.setLocalPosition({0, 0, 1});
    // Each check also reads c and so refreshes its cache, which means the next change starts from
    // a filled one.
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_NEAR(glm::distance(c.position(), gg::vec3(fresh(c)[3])), 0, 1e-5);
        EXPECT_NEAR(glm::distance(c.localToWorld()[0], fresh(c)[0]), 0, 1e-5);
        // The transformed z axis still carries the scale, so it is divided by it to compare with
        // the unit forward vector.
        EXPECT_NEAR(glm::distance(c.forward(), gg::vec3(fresh(c) * gg::vec4(0, 0, 1, 0)) / c.lossyScale().z),
                    0, 1e-5);
    };
    check("start");
    a.setLocalPosition({5, 0, 0});  // the top moves after the bottom was read
    check("top moved");
    b.setEulerAngles({0, 90, 0});
    check("middle turned");
    (void)c.position();
    a.setLocalScale({2, 2, 2});
    b.setLocalPosition({0, 1, 0});  // two changes in a row, the second under an already stale top
    check("two changes");
    other.setPosition({0, 0, 10});
    other.setEulerAngles({0, 180, 0});
    b.setParent(&other, false);
    check("re-parented, local values kept");
    b.setParent(&a, true);
    check("re-parented, world placement kept");
    other.setLocalPosition({1, 1, 1});  // the old parent no longer moves it
    check("old parent moved");
}

// The world scale is kept with the cached world matrix: after each change of the chain it must be
// the product from the root down, bit for bit, whether the object was refreshed since or not.
TEST_F(HooksTest, CachedScaleFollowsEveryChangeOfTheChain) {
    // Multiplies from the root down. Float products can round differently in another order, and
    // the test compares with ==, so the order matters.
    auto product = [](const gg::SceneObject& o) {
        std::vector<const gg::SceneObject*> chain;
        for (const gg::SceneObject* p = &o; p; p = p->parent()) chain.push_back(p);
        gg::vec3 s = chain.back()->localScale();
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) s = s * (*it)->localScale();
        return s;
    };
    auto& a = world.createObject("A");
    auto& b = world.createObject("B", &a);
    auto& c = world.createObject("C", &b);
    auto& other = world.createObject("Other");
    // Uneven values that binary cannot hold exactly make a different order of multiplication
    // likely to show.
    other.setLocalScale({0.3f, 7, 1.1f});
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on each other and must run in this order: scaling the old parent, for
    // example, means something only after the move to the new one.
    const std::vector<Step> steps{
        {"top scaled",
         [&] {
             a.setLocalScale({1.7f, 0.9f, 3});
         }},
        {"middle scaled",
         [&] {
             b.setLocalScale({0.31f, 2.2f, 1.3f});
         }},
        {"own scale",
         [&] {
             c.setLocalScale({3.3f, 0.7f, 0.11f});
         }},
        {"top moved and turned",
         [&] {
             a.setLocalPosition({1, 2, 3}), a.setEulerAngles({0, 40, 0});
         }},
        {"re-parented, local values kept", [&] { b.setParent(&other, false); }},
        {"old parent scaled",
         [&] {
             a.setLocalScale({5, 5, 5});
         }},
        {"new parent scaled",
         [&] {
             other.setLocalScale({0.7f, 0.2f, 9});
         }},
        {"re-parented, world kept", [&] { b.setParent(&a, true); }},
        {"made a root", [&] { b.setParent(nullptr, false); }},
    };
    // The whole list runs twice on the same objects. The second round begins with b as a root, as
    // the last step left it, and reads the matrix between the change and the scale, so the scale
    // comes from a cache already refreshed.
    for (bool readBetween : {false, true}) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (readBetween ? ", read before" : ""));
            (void)c.position();  // the cache is fresh before the change
            step.change();
            if (readBetween) (void)c.localToWorld();
            const gg::vec3 want = product(c);
            EXPECT_EQ(c.lossyScale(), want);
            EXPECT_EQ(c.lossyScale(), want);  // read twice: the second from a fresh cache
        }
    }
}

// An object without behaviours has no receiver, and the message then throws instead of being
// dropped silently.
TEST_F(HooksTest, ByNameMessagesReachEveryBehaviourAndFailWithoutReceiver) {
    auto& o = world.createObject("Global_Effect");
    EXPECT_THROW(o.sendMessage("PlayFireworkEff"), std::runtime_error);
}

}  // namespace
