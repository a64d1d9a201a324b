/*
 * Runs overlay hooks against a scripted backend and checks what they draw, which buttons report a
 * click and in which order the hooks are called. A test queues captions through frame(), which
 * starts an input frame, adds the presses and then steps the world; during that step the hooks
 * draw, and a button whose caption was queued returns true. The backend keeps a record of what was
 * drawn, while the test behaviours note clicks, passes or call order on their side. Those notes
 * build up over frames until a test clears them, so an unchanged count means nothing new was
 * reported.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"
#include "platform/media/texture.h"
#include "platform/ui/overlay_system.h"
#include "platform/ui/scripted_overlay.h"

namespace {

using Kind = gg::OverlayRecord::Kind;

// Draws like the game's debug tools: a frame-rate label, two stacked automatic buttons and a picture.
class DebugPanel : public gg::Behaviour {
public:
    std::vector<std::string> pressed;
    int passes = 0;
    // The backend's record keeps the address of this texture, so it has to outlive the pass; a
    // local variable in the hook would not.
    gg::Texture picture{8, 4};
    void overlayPass(gg::Overlay& o) override {
        ++passes;
        o.label({30, 10, 500, 400}, "59", {60, {1, 0, 0, 1}, ""});
        // Without a rectangle a button takes the next automatic slot; the one below passes its own
        // and stays out of the stack.
        for (const char* caption : {"LevelComplete", "LevelFail"})
            if (o.button(caption)) pressed.push_back(caption);
        if (o.button({300, 50, 200, 80}, "截图保存")) pressed.push_back("截图保存");
        o.texture({10, o.screenHeight() - 110.0f, 100, 100}, picture);
    }
};

struct Thrower : gg::Behaviour {
    void overlayPass(gg::Overlay&) override { throw std::runtime_error("no font"); }
};
// The registered name, not the C++ one, is what the logged error starts with.
GG_REGISTER(Thrower, gg::Behaviour, "UiTestThrower") {}

struct OverlayTest : ::testing::Test {
    gg::World world;
    // Borrowed from the world's overlay system, and null if the backend is of another type.
    gg::ScriptedOverlay* backend = nullptr;
    OverlayTest() {
        world.makeCurrent();
        backend = dynamic_cast<gg::ScriptedOverlay*>(&gg::OverlaySystem::of(world).backend());
    }
    void frame(std::vector<std::string> presses = {}) {
        auto& in = world.service<gg::InputState>();
        in.beginFrame();
        for (auto& p : presses) in.pressOverlay(p);
        world.step(1.0 / 60.0);
    }
};

TEST_F(OverlayTest, ScriptedPressesClickOnceAndEverythingDrawnIsRecorded) {
    ASSERT_TRUE(backend);
    auto& panel = world.createObject("Debug").addComponent<DebugPanel>();
    frame();
    EXPECT_TRUE(panel.pressed.empty());
    const auto& drawn = backend->drawn();
    // Records follow the order of the calls: label, two stacked buttons, placed button, texture.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].kind, Kind::Label);
    EXPECT_EQ(drawn[0].rect, (gg::Rect{30, 10, 500, 400}));
    EXPECT_EQ(drawn[0].style.fontSize, 60);
    EXPECT_EQ(drawn[0].style.color, (gg::Color{1, 0, 0, 1}));
    // Automatic layout stacks 200 x 50 buttons from the top-left corner down.
    EXPECT_EQ(drawn[1].rect, (gg::Rect{0, 0, 200, 50}));
    EXPECT_EQ(drawn[2].rect, (gg::Rect{0, 50, 200, 50}));
    EXPECT_EQ(drawn[3].text, "截图保存");
    EXPECT_EQ(drawn[4].kind, Kind::Texture);
    EXPECT_EQ(drawn[4].texture, &panel.picture);
    EXPECT_EQ(drawn[4].rect.y, 1920 - 110);  // y counts down from the top

    frame({"LevelFail", "截图保存"});
    EXPECT_EQ(panel.pressed, (std::vector<std::string>{"LevelFail", "截图保存"}));
    EXPECT_TRUE(backend->find("LevelFail")->clicked);
    // The presses were used up by the first pass, yet the buttons are drawn again, so find() now
    // returns a record that is not clicked.
    gg::OverlaySystem::of(world).runPass();  // another pass in the same frame reports nothing again
    EXPECT_EQ(panel.pressed.size(), 2u);
    EXPECT_FALSE(backend->find("LevelFail")->clicked);
    frame();
    EXPECT_EQ(panel.pressed.size(), 2u);
}

TEST_F(OverlayTest, OnlyShownEnabledBehavioursDrawAndFailuresStayTheirOwn) {
    // Created first, so its exception comes before the other hooks have run; they must still get
    // their pass.
    world.createObject("Broken").addComponent<Thrower>();
    auto& shown = world.createObject("Shown").addComponent<DebugPanel>();
    auto& second = world.createObject("Second").addComponent<DebugPanel>();
    auto& disabled = world.createObject("Disabled").addComponent<DebugPanel>();
    disabled.setEnabled(false);
    // The child's own behaviour stays enabled; only the inactive parent keeps it from drawing.
    gg::SceneObject& parent = world.createObject("Hidden");
    auto& hidden = world.createObject("Child", &parent).addComponent<DebugPanel>();
    parent.setActive(false);

    gg::LogCapture log;
    frame({"LevelComplete", "Nowhere"});
    EXPECT_EQ(shown.passes, 1);
    EXPECT_EQ(second.passes, 1);
    EXPECT_EQ(disabled.passes, 0);
    EXPECT_EQ(hidden.passes, 0);
    // The first hook in hierarchy order takes the scripted press; the next one's layout starts afresh.
    EXPECT_EQ(shown.pressed, std::vector<std::string>{"LevelComplete"});
    EXPECT_TRUE(second.pressed.empty());
    // The throwing hook records nothing, so the first panel fills records 0 to 4, the second
    // panel's label is 5 and its first automatic button is 6. Its y is 0, not 100, because the
    // stack starts again for each hook.
    EXPECT_EQ(backend->drawn()[6].rect, (gg::Rect{0, 0, 200, 50}));
    EXPECT_EQ(log.texts(gg::LogLevel::Error),
              (std::vector<std::string>{
                  "UiTestThrower.overlayPass: no font",
                  "gui 'Nowhere': no overlay button with that caption was drawn this frame"}));
}

// Hooks run in hierarchy order whatever order they were switched on in: an object's behaviours in
// component order before its children's, siblings in their current order.
struct OrderPanel : gg::Behaviour {
    // Must be set before the first pass, as the hook uses it unchecked; the panel helper below
    // does so right after adding the component.
    std::vector<std::string>* order = nullptr;
    std::string id;
    void overlayPass(gg::Overlay&) override { order->push_back(id); }
};

TEST_F(OverlayTest, HooksRunInHierarchyOrderAsTheSceneChanges) {
    std::vector<std::string> order;
    auto panel = [&](gg::SceneObject& o, std::string id) -> OrderPanel& {
        auto& p = o.addComponent<OrderPanel>();
        p.order = &order;
        p.id = std::move(id);
        return p;
    };
    gg::SceneObject& first = world.createObject("First");
    gg::SceneObject& second = world.createObject("Second");
    gg::SceneObject& child = world.createObject("Child", &second);
    gg::SceneObject& grandchild = world.createObject("Grandchild", &child);
    // Added deepest first, so running hooks in the order they were added would give nearly the
    // reverse of what is expected.
    panel(grandchild, "grandchild");
    panel(child, "child");
    panel(second, "second.a");
    OrderPanel& late = panel(first, "first");
    late.setEnabled(false);
    panel(second, "second.b");
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"second.a", "second.b", "child", "grandchild"}));

    order.clear();
    late.setEnabled(true);  // switched on last, yet first in the hierarchy
    gg::SceneObject& sibling = world.createObject("Sibling", &second);
    panel(sibling, "sibling");
    // Created after Child, it would come second among its siblings; index 0 puts it ahead of Child
    // and of everything beneath Child.
    sibling.setSiblingIndex(0);
    frame();
    EXPECT_EQ(order,
              (std::vector<std::string>{"first", "second.a", "second.b", "sibling", "child", "grandchild"}));

    order.clear();
    child.setActive(false);
    // The reference late dies with this object and must not be used from here on. Deactivating
    // child has also silenced grandchild.
    world.destroyNow(first);
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"second.a", "second.b", "sibling"}));
}

}  // namespace
