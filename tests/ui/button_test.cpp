/*
 * Sends pointer and scripted input to UI buttons, frame by frame, and checks which clicks are
 * counted, in what order handlers run, and which error a refused click logs. OkScene builds a
 * canvas with a single counted button; the click table makes a new one for each case. BindingTest
 * instead instantiates JSON templates from an in-memory asset source, whose bindings call RateBox
 * by method name. RateBox writes each call to a static list that all tests share, so the fixture
 * empties it before a test starts.
 */
#include <functional>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "ui_fixture.h"

namespace {

using gg::vec2;

// Receives the click bindings of the templates below.
class RateBox : public gg::Behaviour {
public:
    // Static because the template creates the component and the tests hold no instance of it; the
    // list also outlives the component, so it can still be checked after RateBox is destroyed.
    static inline std::vector<std::string> calls;
    void Stars(int n) { calls.push_back("Stars " + std::to_string(n)); }
    void Later() { calls.push_back("Later"); }
    void SetTitle(std::string t) { calls.push_back("SetTitle " + t); }
    void Mute(bool on) { calls.push_back(std::string("Mute ") + (on ? "on" : "off")); }
    void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
    // Throws so that a test can see what one failing binding does to those after it.
    void Fail() { throw std::runtime_error("no sound device"); }
};
// Templates find the class and its methods by these strings, and logged errors use them too, as in
// "UiTestRateBox.Fail". Renaming one means changing the JSON and the expected messages below.
GG_REGISTER(RateBox, gg::Behaviour, "UiTestRateBox") {
    t.method("Stars", &RateBox::Stars)
        .method("Later", &RateBox::Later)
        .method("SetTitle", &RateBox::SetTitle)
        .method("Mute", &RateBox::Mute)
        .method("Volume", &RateBox::Volume)
        .method("Fail", &RateBox::Fail);
}

// A canvas with one 100 x 100 button "Ok" in the middle of the screen.
struct OkScene : gg::testing::UiWorld {
    // The button gets the address of this counter, so the scene has to stay where it was built for
    // as long as it takes clicks.
    int clicks = 0;
    gg::Canvas* c = nullptr;
    gg::UiButton* ok = nullptr;
    // The middle of a 1080 x 1920 screen. The button reaches 50 units to each side, so it covers x
    // 490 to 590 and y 910 to 1010.
    const vec2 onOk{540, 960};
    OkScene() {
        c = &canvas("[UI]");
        ok = &button(c->object(), "Ok", vec2(0), &clicks);
    }
};
struct ButtonTest : ::testing::Test, OkScene {};

// The button under the pointer has to be the same at press and release, and whatever lies on top
// takes the press even if it cannot be clicked itself.
TEST_F(ButtonTest, AClickIsAPressAndAReleaseOverTheSameInteractableButton) {
    struct Case {
        const char* name;
        std::function<void(OkScene&)> setUp;
        vec2 down, up;
        int expected;
    };
    // The first case releases at (580, 920), 40 units off centre on both axes but still on the
    // button; (100, 100) is well outside it.
    const Case cases[] = {
        {"down and up on it", [](OkScene&) {}, {540, 960}, {540 + 40, 960 - 40}, 1},
        {"up elsewhere", [](OkScene&) {}, {540, 960}, {100, 100}, 0},
        {"down elsewhere", [](OkScene&) {}, {100, 100}, {540, 960}, 0},
        {"not interactable", [](OkScene& t) { t.ok->interactable = false; }, {540, 960}, {540, 960}, 0},
        {"button disabled", [](OkScene& t) { t.ok->setEnabled(false); }, {540, 960}, {540, 960}, 0},
        {"group not interactable",
         [](OkScene& t) { t.c->object().addComponent<gg::UiGroup>().interactable = false; },
         {540, 960},
         {540, 960},
         0},
        {"covered by an image",
         [](OkScene& t) { t.box(t.c->object(), "Cover", vec2(0)); },
         {540, 960},
         {540, 960},
         0},
        {"covered by a non-interactable button",
         [](OkScene& t) { t.button(t.c->object(), "Disabled", vec2(0), nullptr).interactable = false; },
         {540, 960},
         {540, 960},
         0},
        {"pressed through its label",
         [](OkScene& t) {
             // Anchors from 0 to 1 with no extra size stretch the label over the whole button. The
             // pointer therefore meets the text first, and the click has to find its way up to the
             // parent button.
             gg::UiRect& label = t.element(t.ok->object(), "Label", vec2(0), vec2(1), vec2(0.5f), vec2(0));
             label.object().addComponent<gg::UiText>().text = "OK";
         },
         {540, 960},
         {540, 960},
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new scene for each case, so a cover or a disabled button does not carry over into the
        // next. Its counter hides nothing of the fixture's own scene, which this test leaves
        // alone.
        OkScene t;
        k.setUp(t);
        t.frame([&](gg::InputState& in) {
            in.movePointer(k.down);
            in.pressButton(0);
        });
        t.frame([&](gg::InputState& in) { in.movePointer(k.up); });
        // The pointer is held and has already moved to its final place, yet nothing is counted
        // until the release in the next frame.
        EXPECT_EQ(t.clicks, 0);
        t.frame([&](gg::InputState& in) {
            in.movePointer(k.up);
            in.releaseButton(0);
        });
        EXPECT_EQ(t.clicks, k.expected);
    }
}

TEST_F(ButtonTest, ATapWithinOneFrameClicksAndHandlersRunInOrder) {
    std::vector<int> order;
    ok->onClick.add([&] { order.push_back(2); });
    ok->onClick.add([&] { order.push_back(3); });
    // Press and release arrive in the input of a single frame, so the button must not rely on
    // seeing the pointer held between two frames.
    frame([&](gg::InputState& in) {
        in.movePointer(onOk);
        in.pressButton(0);
        in.releaseButton(0);
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    // A button that turns non-interactable while held does not click on release.
    frame([&](gg::InputState& in) { in.pressButton(0); });
    // Changed after the press frame and before the release frame, so the check at release decides;
    // the count stays at the 1 from the tap above.
    ok->interactable = false;
    frame([&](gg::InputState& in) { in.releaseButton(0); });
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ScriptedClicksPressTheButtonAtAPathOrSayWhyNot) {
    gg::LogCapture log;
    frame([](gg::InputState& in) { in.clickUi("[UI]/Ok"); });
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.texts(gg::LogLevel::Error).empty());

    // An object that exists but carries an image and no button, for the second case below.
    box(c->object(), "Plain", vec2(300, 0));
    struct Case {
        const char* path;
        std::function<void()> setUp;
        const char* error;
    };
    const Case cases[] = {
        {"[UI]/Nope", [] {}, "click '[UI]/Nope': no object at that path"},
        {"[UI]/Plain", [] {}, "click '[UI]/Plain': the object has no button"},
        {"[UI]/Ok", [&] { c->object().setActive(false); }, "click '[UI]/Ok': the button is not shown"},
        {"[UI]/Ok", [&] { ok->interactable = false; }, "click '[UI]/Ok': the button is not interactable"},
    };
    // These cases share one scene, unlike the table in the first test, so each has to be undone
    // before the next one runs.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.error);
        k.setUp();
        // Drops the previous case's error, so the comparison also proves that exactly one error
        // was logged for this click.
        log.clear();
        frame([&](gg::InputState& in) { in.clickUi(k.path); });
        EXPECT_EQ(log.texts(gg::LogLevel::Error), std::vector<std::string>{k.error});
        // Both switches are put back whichever one the case changed. Without this the canvas
        // hidden in the third case would still be hidden in the fourth, where the expected error
        // is about interactability.
        c->object().setActive(true);
        ok->interactable = true;
    }
    // Still the 1 from the first scripted click: none of the four refused ones reached the
    // counter.
    EXPECT_EQ(clicks, 1);
}

struct BindingTest : gg::testing::UiFixture {
    struct Assets : gg::AssetSource {
        std::map<std::string, std::string> texts;
        // Looks in the map only, so a template exists once layer() has stored it under its path; a
        // path not stored gives nullopt.
        std::optional<std::string> readText(std::string_view path) override {
            auto it = texts.find(std::string(path));
            return it == texts.end() ? std::nullopt : std::optional(it->second);
        }
        std::optional<std::vector<unsigned char>> readBytes(std::string_view,
                                                            const std::vector<std::string>&) override {
            return std::nullopt;
        }
    } assets;
    BindingTest() {
        world.setAssets(&assets);
        RateBox::calls.clear();
    }
    // A canvas template with one button whose bindings are given.
    void layer(const std::string& path, const std::string& bindings) {
        // The bindings are pasted in as raw JSON, so the caller passes the whole array, brackets
        // included, and can pass a malformed one. RateBox sits on the root and the button on the
        // child "Rate", so a binding has to reach a different object.
        assets.texts[path] =
            R"({"name": "[UI]", "components": [{"type": "Canvas"}, {"type": "UiTestRateBox"}],
            "children": [{"name": "Rate", "components": [{"type": "UiRect"}, {"type": "UiImage"},
              {"type": "UiButton", "fields": {"onClick": )" +
            bindings + "}}]}]}";
    }
};

// The arguments cover an integer, a text, a boolean, a fraction and no argument at all; Mute also
// names its component. std::to_string prints six decimals, which is why 0.5 is expected as "Volume
// 0.500000".
TEST_F(BindingTest, TemplateBindingsCallMethodsByNameWithTheirConstant) {
    layer("UI/Rate", R"([
        {"target": {"ref": ""}, "method": "Stars", "argument": 3},
        {"target": {"ref": ""}, "method": "SetTitle", "argument": "五星好评"},
        {"target": {"ref": ""}, "component": "UiTestRateBox", "method": "Mute", "argument": true},
        {"target": {"ref": ""}, "method": "Fail"},
        {"target": {"ref": ""}, "method": "Volume", "argument": 0.5},
        {"target": {"ref": ""}, "method": "Later"}])");
    gg::SceneObject& ui = world.instantiate("UI/Rate");
    auto* b = ui.findChild("Rate")->getComponent<gg::UiButton>();
    ASSERT_EQ(b->clickBindings.size(), 6u);
    b->onClick.add([] { RateBox::calls.push_back("code handler"); });
    gg::LogCapture log;
    tap(vec2(540, 960));
    // The failing binding is logged and ends only itself; code handlers come after the bindings.
    EXPECT_EQ(RateBox::calls, (std::vector<std::string>{"Stars 3", "SetTitle 五星好评", "Mute on",
                                                        "Volume 0.500000", "Later", "code handler"}));
    EXPECT_EQ(log.texts(gg::LogLevel::Error),
              std::vector<std::string>{"UiTestRateBox.Fail: no sound device"});

    // Once the target is gone, the binding says so instead of calling anything.
    world.destroyNow(*ui.getComponent<RateBox>());
    // Both records still hold the results of the first tap, so they are emptied before the second
    // click.
    RateBox::calls.clear();
    log.clear();
    frame([](gg::InputState& in) { in.clickUi("[UI]/Rate"); });
    // The code handler still runs although all six bindings failed.
    EXPECT_EQ(RateBox::calls, std::vector<std::string>{"code handler"});
    const auto errors = log.texts(gg::LogLevel::Error);
    ASSERT_EQ(errors.size(), 6u);  // one per binding
    EXPECT_EQ(errors[0],
              "UiButton at '[UI]/Rate': click binding 'Stars': the target has no behaviour with that method");
}

// A bad binding is refused while the template is instantiated, not later when the button is
// clicked.
TEST_F(BindingTest, MalformedBindingsNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* bindings;
        const char* error;
    };
    const Case cases[] = {
        {R"([{"target": {"ref": ""}, "method": "Sing"}])", "no behaviour on '[UI]' has a method 'Sing'"},
        {R"([{"target": {"ref": ""}, "method": "Stars", "argument": [1]}])",
         "the argument must be a number, true or false, or a text"},
        {R"([{"target": {"ref": "Nowhere"}, "method": "Stars"}])", "no object at 'Nowhere'"},
        {R"([{"target": {"ref": ""}, "component": "Nope", "method": "Stars"}])",
         "unknown component type 'Nope'"},
        {R"([{"target": {"ref": ""}, "component": "UiButton", "method": "Stars"}])",
         "no UiButton on '[UI]' has a method 'Stars'"},
        {R"([{"target": {"ref": ""}}])", "a click binding needs a method name"},
        {R"([{"method": "Stars"}])", "a click binding needs a target"},
        {R"([{"target": {"ref": ""}, "method": "Stars", "arg": 1}])", "unknown key 'arg' in a click binding"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bindings);
        // Each case has its own path, "UI/Bad0", "UI/Bad1" and so on, because the error starts
        // with the path and the templates stay in the map.
        const std::string path = "UI/Bad" + std::to_string(n++);
        layer(path, k.bindings);
        try {
            world.instantiate(path);
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const gg::TemplateError& e) {
            // The table holds only the end of each message. The index is 0 because every array has
            // one entry, so the first case expects "UI/Bad0: object '[UI]/Rate': field
            // 'onClick[0]': no behaviour on '[UI]' has a method 'Sing'".
            EXPECT_EQ(std::string(e.what()), path + ": object '[UI]/Rate': field 'onClick[0]': " + k.error);
        }
    }
    EXPECT_EQ(world.objectCount(), 0u);  // nothing half-built stays
}

}  // namespace
