// The worn look skips frames in which nothing it depends on changed; each change below, made after
// the look has dressed the scene once, must still dress (or re-dress) the unicorn in the next frame.
#include "game/economy/equipped_look.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/shop/shop_fixture.h"

namespace gg::testing {
namespace {

using T = ItemType;

class EquippedLookTest : public ShopTest {
public:  // the cases' changes use these
    using ShopTest::world;
    ShopManager* m = nullptr;
    // A new game (the saves of an earlier one are read, so the case that wears another item comes
    // last) with the look on and item 1 worn.
    void newGame() {
        start();
        // Items 1 and 2 are head pieces besides the plain look (item 0); item 1 is worn.
        m = &createManager(catalogueXml(
            {{0, 0, 0, 0, false, T::Type1}, {1, 0, 0, 0, true, T::Type1}, {2, 0, 0, 0, false, T::Type1}}));
        world().createObject("Look").addComponent<Zub::EquippedLook>();
    }
    // A unicorn: the root (tagged), its body and the body's head.
    SceneObject& unicorn(const std::string& tag, const std::string& bodyName = "Body") {
        SceneObject& root = world().createObject("Unicorn");
        root.setTag(tag);
        SceneObject& body = world().createObject(bodyName, &root);
        world().createObject("Head", &body);
        return root;
    }
    static std::string headPiece(SceneObject& root) {
        SceneObject* head = root.findPath("Body/Head");
        if (!head) return "<no head>";
        for (SceneObject* c : head->children())
            if (c->name().rfind("EquippedHead", 0) == 0) return c->name();
        return "";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().step(1.0 / 60);
    }
};

TEST_F(EquippedLookTest, AChangeAfterTheFirstDressingShowsInTheNextFrame) {
    struct Case {
        const char* what;
        // Makes the change on a scene that was dressed already; returns the unicorn to look at.
        std::function<SceneObject&(EquippedLookTest&, SceneObject& dressed)> change;
        const char* piece;  // on the unicorn's head afterwards
    };
    const Case cases[] = {
        {"nothing", [](EquippedLookTest&, SceneObject& d) -> SceneObject& { return d; }, "EquippedHead1"},
        {"a player comes",
         [](EquippedLookTest& t, SceneObject&) -> SceneObject& { return t.unicorn("Player"); },
         "EquippedHead1"},
        {"an object is retagged as a player",
         [](EquippedLookTest& t, SceneObject&) -> SceneObject& {
             SceneObject& u = t.unicorn("Untagged");
             t.frames(1);
             u.setTag("Player");
             return u;
         },
         "EquippedHead1"},
        {"a hidden player is shown",
         [](EquippedLookTest& t, SceneObject&) -> SceneObject& {
             SceneObject& u = t.unicorn("Player");
             u.setActive(false);
             t.frames(1);
             u.setActive(true);
             return u;
         },
         "EquippedHead1"},
        {"a part is renamed into the body",
         [](EquippedLookTest& t, SceneObject&) -> SceneObject& {
             SceneObject& u = t.unicorn("Player", "Torso");
             t.frames(1);
             u.findChild("Torso")->setName("Body");
             return u;
         },
         "EquippedHead1"},
        {"a player is put under the scene",
         [](EquippedLookTest& t, SceneObject&) -> SceneObject& {
             SceneObject& holder = t.world().createObject("Holder");
             holder.setActive(false);
             SceneObject& u = t.unicorn("Player");
             u.setParent(&holder);
             t.frames(1);
             holder.setActive(true);
             return u;
         },
         "EquippedHead1"},
        {"the worn piece is destroyed",
         [](EquippedLookTest& t, SceneObject& d) -> SceneObject& {
             t.world().destroyNow(*d.findPath("Body/Head/EquippedHead1"));
             return d;
         },
         "EquippedHead1"},
        {"another item is worn",
         [](EquippedLookTest& t, SceneObject& d) -> SceneObject& {
             t.m->EquipItem(2);
             return d;
         },
         "EquippedHead2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newGame();
        SceneObject& dressed = unicorn("Player");
        frames(2);
        ASSERT_EQ(headPiece(dressed), "EquippedHead1");
        SceneObject& u = c.change(*this, dressed);
        frames(1);
        EXPECT_EQ(headPiece(u), c.piece);
    }
}

}  // namespace
}  // namespace gg::testing
