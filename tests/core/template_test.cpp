/*
 * Builds objects from JSON templates and scenes held in memory, then reads the results back
 * through a registered test behaviour. The fixture supplies two templates, one nesting the other
 * twice, and each test adds the texts it needs before instantiating or loading by name. Good input
 * is checked for field values, references, overrides and hook order. Bad input must throw a
 * TemplateError and leave the world as it was. The last tests do the same for nesting that grows
 * too large or loops.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "tests/support/memory_assets.h"

namespace {

enum class Kind { Apple, Mushroom, Mud };
// Templates name a member by its text and the table maps it to a number. The numbers must match
// the enumerator order: "Mud" gives 2, which is Kind::Mud.
GG_ENUM(Kind, {"Apple", 0}, {"Mushroom", 1}, {"Mud", 2});

class Holder : public gg::Behaviour {
public:
    int score = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    gg::vec3 offset{0};
    gg::Color tint;
    Kind kind = Kind::Apple;
    std::vector<int> numbers;
    gg::Ref<gg::SceneObject> target;
    // A reference to a component is still written as the path of an object: "Row/Fruit1" names the
    // object, and the field receives the Holder found on it.
    gg::Ref<Holder> peer;
    std::vector<gg::TemplateRef> spawns;
    // Shared by all Holders, so entries would carry over from one test to the next. The fixture's
    // constructor clears it before each test.
    static inline std::vector<std::string> createdOrder;
    void created() override {
        // Records the target as it stands while the hook runs. With the reference resolved the
        // entry reads "Level->Body"; if hooks ran before resolving, it would be just "Level".
        createdOrder.push_back(object().name() + (target ? "->" + target->name() : ""));
    }
};
// Templates and error texts use the registered name "TplHolder", not the class name. A field can
// be set from a template under the name given here, and a name that is not registered is refused
// as an unknown field.
GG_REGISTER(Holder, gg::Behaviour, "TplHolder") {
    t.field("score", &Holder::score)
        .field("speed", &Holder::speed)
        .field("flag", &Holder::flag)
        .field("text", &Holder::text)
        .field("offset", &Holder::offset)
        .field("tint", &Holder::tint)
        .field("kind", &Holder::kind)
        .field("numbers", &Holder::numbers)
        .field("target", &Holder::target)
        .field("peer", &Holder::peer)
        .field("spawns", &Holder::spawns);
}

struct TemplateTest : ::testing::Test {
    gg::testing::MemoryAssets assets;
    gg::World world;
    TemplateTest() {
        world.setAssets(&assets);
        Holder::createdOrder.clear();
        // The reference "Body" is a path from the object that carries the component, so each copy
        // of the fruit finds its own child.
        assets.texts["Prefabs/Fruit"] = R"({
          "name": "Fruit", "tag": "Fruit", "position": [0, 1, 0],
          "components": [{"type": "TplHolder", "fields": {"score": 1, "target": {"ref": "Body"}}}],
          "children": [{"name": "Body", "scale": [0.5, 0.5, 0.5]}]
        })";
        // A nested entry's own name and position replace those of its template. Overrides are
        // keyed by path inside the nested template, "" being its root, so Fruit2 gets score 5 on
        // the root's TplHolder and an inactive Body.
        assets.texts["LevelPrefabs/Level"] = R"({
          "name": "Level",
          "components": [{"type": "TplHolder", "fields": {
              "speed": 2.5, "flag": true, "text": "吃到水果", "offset": [1, 2, 3], "tint": "#FF000080",
              "kind": "Mud", "numbers": [3, 1, 2], "target": {"ref": "Row/Fruit2/Body"},
              "peer": {"ref": "Row/Fruit1"}, "spawns": [{"template": "Prefabs/Fruit"}]}}],
          "children": [{"name": "Row", "children": [
              {"template": "Prefabs/Fruit", "name": "Fruit1", "position": [0, 0, 10]},
              {"template": "Prefabs/Fruit", "name": "Fruit2", "position": [0, 0, 20],
               "overrides": {"": {"TplHolder": {"score": 5}}, "Body": {"active": false}}}]}]
        })";
    }
};

TEST_F(TemplateTest, FieldsReferencesAndNestedOverrides) {
    auto& lvl = world.instantiate("LevelPrefabs/Level");
    auto* h = lvl.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->text, "吃到水果");
    EXPECT_EQ(h->offset, gg::vec3(1, 2, 3));
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->kind, Kind::Mud);
    EXPECT_EQ(h->numbers, (std::vector<int>{3, 1, 2}));
    auto* f1 = lvl.findPath("Row/Fruit1");
    auto* f2 = lvl.findPath("Row/Fruit2");
    // The path runs from Level through Row into a nested template's own child, so it can be
    // resolved only once the nested copies exist.
    EXPECT_EQ(h->target.get(), f2->findChild("Body"));
    EXPECT_EQ(h->peer.get(), f1->getComponent<Holder>());
    // Each nested copy refers to its own body; the override changed only the second copy.
    EXPECT_EQ(f1->getComponent<Holder>()->target.get(), f1->findChild("Body"));
    EXPECT_EQ(f1->getComponent<Holder>()->score, 1);
    EXPECT_EQ(f2->getComponent<Holder>()->score, 5);
    EXPECT_FALSE(f2->findChild("Body")->activeSelf());
    // The entry's position replaces the template's [0, 1, 0] instead of adding to it. The entry
    // gives no tag, so the template's stays.
    EXPECT_EQ(f2->localPosition(), gg::vec3(0, 0, 20));
    EXPECT_EQ(f2->tag(), "Fruit");
    // References were resolved before the first creation hook.
    EXPECT_EQ(Holder::createdOrder.front(), "Level->Body");
    ASSERT_EQ(h->spawns.size(), 1u);

    // Copies of the template under a parent keep its local placement and refer to themselves.
    auto& a = world.instantiate(h->spawns[0], &lvl);
    auto& b = world.instantiate(h->spawns[0], &lvl);
    EXPECT_EQ(a.localPosition(), gg::vec3(0, 1, 0));
    EXPECT_EQ(a.getComponent<Holder>()->target.get(), a.findChild("Body"));
    EXPECT_EQ(b.getComponent<Holder>()->target.get(), b.findChild("Body"));
    // A new instance goes after the children already there, so b follows Row and a.
    EXPECT_EQ(lvl.child(lvl.childCount() - 1), &b);
}

TEST_F(TemplateTest, MalformedTemplatesNameFileObjectAndFieldAndBuildNothing) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // A message gives the template name, the path of the object from the root and then the field.
    // In the second case the bad element sits at index 1 of a list on child C, hence 'L/C' and
    // 'numbers[1]'. A missing nested template is reported on L, the object that lists it.
    const std::vector<Case> cases = {
        {R"({"name": "L", "components": [{"type": "TplHolder", "fields": {"score": "x"}}]})",
         "Bad: object 'L': field 'score': expected a number"},
        {R"({"name": "L", "children": [{"name": "C", "components": [{"type": "TplHolder", "fields": {"numbers": [1, true]}}]}]})",
         "Bad: object 'L/C': field 'numbers[1]': expected a number"},
        {R"({"name": "L", "components": [{"type": "TplHolder", "fields": {"target": {"ref": "Nope"}}}]})",
         "Bad: object 'L': field 'target': no object at 'Nope'"},
        {R"({"name": "L", "components": [{"type": "TplHolder", "fields": {"kind": "Pear"}}]})",
         "Bad: object 'L': field 'kind': unknown enum member 'Pear'"},
        {R"({"name": "L", "components": [{"type": "NoSuchType"}]})",
         "Bad: object 'L': unknown component type 'NoSuchType'"},
        {R"({"name": "L", "components": [{"type": "TplHolder", "fields": {"scroe": 1}}]})",
         "Bad: object 'L': TplHolder: unknown field 'scroe'"},
        {R"({"name": "L", "children": [{"template": "Prefabs/Missing"}]})",
         "Bad: object 'L': no template 'Prefabs/Missing'"},
        {R"({"name": "L", "position": [1, 2]})",
         "Bad: object 'L': field 'position': expected a list of 3 numbers"},
        {R"({"name": "L", )", "Bad: not valid JSON"},
    };
    for (auto& c : cases) {
        // A new world per case starts with no roots, so a root found afterwards can only come from
        // a half-built template.
        gg::World w;
        gg::testing::MemoryAssets a;
        a.texts["Bad"] = c.text;
        w.setAssets(&a);
        try {
            w.instantiate("Bad");
            // Reports a missing error but lets the loop go on to the other cases, where FAIL would
            // leave the test.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const gg::TemplateError& e) {
            // Only the start of the message is compared, so it may go on with further detail. The
            // whole message is printed on a mismatch.
            EXPECT_EQ(std::string(e.what()).substr(0, c.expected.size()), c.expected) << e.what();
        }
        EXPECT_EQ(w.roots().size(), 0u);
    }
    // A missing template at the top level and a null template pointer give the same error type as
    // malformed text, so a caller can catch one type for them.
    EXPECT_THROW(world.instantiate("Prefabs/Missing"), gg::TemplateError);
    EXPECT_THROW(world.instantiate(std::shared_ptr<const gg::TemplateData>{}), gg::TemplateError);
}

TEST_F(TemplateTest, SceneLoadsKeepPersistentObjectsAndRunHooksOnce) {
    // The scene "Main" is read from the text "Scenes/Main", while sceneName() gives the short name
    // back. Boot refers to an object listed after it, so references have to wait until all of the
    // scene's objects exist.
    assets.texts["Scenes/Main"] = R"({"objects": [
        {"name": "Boot", "components": [{"type": "TplHolder", "fields": {"target": {"ref": "Other/Child"}}}]},
        {"name": "Other", "children": [{"name": "Child"}]},
        {"name": "Keeper", "persistent": true}]})";
    world.loadScene("Main");
    EXPECT_EQ(world.sceneName(), "Main");
    auto* boot = world.findByName("Boot");
    ASSERT_NE(boot, nullptr);
    // In a scene the path starts at the scene's top level: Other is a sibling of Boot, not its
    // child.
    EXPECT_EQ(boot->getComponent<Holder>()->target.get(), world.findPath("Other/Child"));
    auto& extra = world.instantiate("Prefabs/Fruit");
    world.markPersistent(extra);
    // Boot is destroyed by the reload, which would leave the plain pointer dangling. A Ref turns
    // false once its object is gone, so it can be tested afterwards.
    gg::Ref<gg::SceneObject> oldBoot(boot), keeper(world.findByName("Keeper")), kept(extra);
    world.loadScene("Main");
    EXPECT_FALSE(oldBoot);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keeper);
    // The scene has no fruit of its own, so the one found is the instance marked persistent,
    // carried over once and not copied.
    EXPECT_EQ(world.findAllByTag("Fruit").size(), 1u);
    int keepers = 0;
    for (auto* r : world.roots()) keepers += r->name() == "Keeper";
    EXPECT_EQ(keepers, 2);  // the scene's own persistent object is built again, like any other
}

TEST_F(TemplateTest, MalformedSceneLeavesTheCurrentSceneAsItWas) {
    assets.texts["Scenes/Main"] = R"({"objects": [{"name": "Boot"}]})";
    // 3.5 is no value for a bool field. The error has to come up before the old scene is taken
    // down, or Boot would be gone and the scene name changed.
    assets.texts["Scenes/Broken"] =
        R"({"objects": [{"name": "X", "components": [{"type": "TplHolder", "fields": {"flag": 3.5}}]}]})";
    world.loadScene("Main");
    EXPECT_THROW(world.loadScene("Broken"), gg::TemplateError);
    EXPECT_NE(world.findByName("Boot"), nullptr);
    EXPECT_EQ(world.sceneName(), "Main");
}

// Ten instances of the one below, nine levels deep: a few kilobytes that would make a billion objects.
// The load stops at the first template past the bound, naming it, and nothing is built.
TEST_F(TemplateTest, NestedTemplatesThatMultiplyPastTheBoundAreRefusedNamingTheFile) {
    assets.texts["Nest/T0"] = R"({"name": "Leaf"})";
    // Each level makes one object plus ten copies of the level below: 1, 11, 111 and so on. T5
    // makes 111111, T6 makes 1111111 and T9 would make 1111111111.
    for (int level = 1; level <= 9; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children +=
                std::string(i ? ", " : "") + R"({"template": "Nest/T)" + std::to_string(level - 1) + "\"}";
        assets.texts["Nest/T" + std::to_string(level)] = R"({"name": "N", "children": [)" + children + "]}";
    }
    const size_t roots = world.roots().size();
    EXPECT_EQ(world.instantiate("Nest/T5").subtree().size(), 111111u);  // within the bound
    // The T5 tree is the newest root and so the last in the list. Removing it brings the root
    // count back to the value saved above, which the final check relies on.
    world.destroyNow(*world.roots().back());
    try {
        world.instantiate("Nest/T9");
        FAIL() << "no error";
    } catch (const gg::TemplateError& e) {
        // T9 was asked for, but T6 is the lowest level that is too large: 1 + 10 * 111111 =
        // 1111111. The bound therefore lies from 111111 up to just below that.
        EXPECT_NE(std::string(e.what()).find("Nest/T6: makes 1111111 objects"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(world.roots().size(), roots);
}

TEST_F(TemplateTest, TemplateNestingItselfIsAnError) {
    // Expanding this would have no end, so the loop must be noticed while the nesting is followed.
    assets.texts["Loop"] = R"({"name": "L", "children": [{"template": "Loop"}]})";
    EXPECT_THROW(world.instantiate("Loop"), gg::TemplateError);
}

}  // namespace
