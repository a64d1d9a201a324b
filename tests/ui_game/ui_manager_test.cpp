// The panel registry: what it collects, the keys, the look-ups by class, and the set-up errors.
#include "game/ui/ui_manager.h"

#include <gmock/gmock.h>

#include "platform/core/type_registry.h"
#include "tests/ui_game/ui_game_fixture.h"

using namespace gallop;

namespace gg {

// Exercises the panel registry through its static look-ups, on scenes built as JSON strings. These
// empty classes exist only to give the registry distinct keys, one of them inside a namespace. A
// scene is loaded first, which makes the UIManager component collect the panels under "[UI]" and
// publish itself in shared().instance; the look-ups then go through that instance. Cases without a
// valid registry expect an exception, or an error in the log.
class PanelA : public UIPanel {};
class PanelB : public UIPanel {};
namespace demo {
class NsPanel : public UIPanel {};
}  // namespace demo

// The quoted name is the one scenes use as a component's "type", and the same text is expected as
// the panel's key in panel_dict.
GG_REGISTER(PanelA, UIPanel, "PanelA") {}
GG_REGISTER(PanelB, UIPanel, "PanelB") {}
GG_REGISTER(demo::NsPanel, UIPanel, "demo.NsPanel") {}

namespace testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds the JSON of one object carrying a panel of the given type, plus an image for its
// imagelist and a UiGroup for its PanelCanvasGroup. `children` is pasted in unescaped, so it must
// be empty or comma-separated JSON objects; passing another panel() result nests it.
std::string panel(const std::string& name, const std::string& type, bool active = true,
                  const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "UiGroup"}, {"type": ")" +
           type + R"("}], "children": [)" + children + "]}";
}

class UiManagerTest : public UiGameTest {};

TEST_F(UiManagerTest, CollectsEveryPanelBelowTheRootDepthFirstAndKeysThemByClassName) {
    // B is inactive and nested in A, N is A's sibling, and Outside is a second root beside "[UI]",
    // so the expected list shows that inactive panels count and outside ones do not.
    loadScene(
        uiRoot(panel("A", "PanelA", true, panel("B", "PanelB", false)) + "," + panel("N", "demo.NsPanel")) +
        "," + panel("Outside", "PanelA"));
    UIManager* reg = UIManager::shared().instance.get();
    ASSERT_NE(reg, nullptr);
    std::vector<std::string> names;
    for (auto& p : reg->panel_list) names.push_back(p->object().name());
    // B comes before N because A's subtree is finished before its sibling is visited.
    EXPECT_THAT(names, ElementsAre("A", "B", "N"));
    std::vector<std::string> keys;
    for (auto& [k, p] : reg->panel_dict) keys.push_back(k);
    EXPECT_THAT(keys, ElementsAre("PanelA", "PanelB", "demo.NsPanel"));
    EXPECT_EQ(&UIManager::GetPanel<PanelA>(), &comp<PanelA>("[UI]/A"));
    EXPECT_EQ(&UIManager::GetPanel<demo::NsPanel>(), &comp<demo::NsPanel>("[UI]/N"));
}

TEST_F(UiManagerTest, ShowingAPanelThatWasNeverActiveRunsItsCreationAndShowsItFully) {
    loadScene(uiRoot(panel("A", "PanelA", true, panel("B", "PanelB", false))));
    PanelB& b = comp<PanelB>("[UI]/A/B");
    EXPECT_TRUE(b.imagelist.empty());  // registered, but its creation step has not run
    EXPECT_EQ(b.PanelCanvasGroup(), nullptr);

    // No frame is stepped between this call and the checks, so activation, creation and the full
    // show must all be done when it returns.
    UIManager::ShowPanel<PanelB>();
    EXPECT_TRUE(b.object().activeSelf());
    EXPECT_TRUE(b.ShowIng);
    ASSERT_NE(b.PanelCanvasGroup(), nullptr);
    EXPECT_EQ(b.PanelCanvasGroup()->alpha, 1);
    EXPECT_TRUE(b.PanelCanvasGroup()->interactable);
    EXPECT_TRUE(b.PanelCanvasGroup()->blocksHits);
    // The one entry is the panel's own image.
    EXPECT_EQ(b.imagelist.size(), 1u);
    EXPECT_EQ(b.rect.get(), b.getComponent<UiRect>());
    EXPECT_EQ(&UIManager::GetPanel<PanelB>(), &b);
}

TEST_F(UiManagerTest, HideThenShowRestoresAlphaAndInputAndKeepsTheChildrensOwnFlags) {
    loadScene(uiRoot(panel("A", "PanelA", true,
                           panel("On", "PanelB") + "," +
                               R"({"name": "Off", "active": false, "components": [{"type": "UiRect"}]})")));
    PanelA& a = comp<PanelA>("[UI]/A");
    UIManager::HidePanel<PanelA>();
    EXPECT_FALSE(a.object().activeSelf());
    EXPECT_FALSE(a.ShowIng);
    EXPECT_EQ(a.PanelCanvasGroup()->alpha, 0);
    EXPECT_FALSE(a.PanelCanvasGroup()->interactable);
    EXPECT_FALSE(a.PanelCanvasGroup()->blocksHits);

    UIManager::ShowPanel<PanelA>();
    EXPECT_TRUE(a.object().activeSelf());
    EXPECT_EQ(a.PanelCanvasGroup()->alpha, 1);
    EXPECT_TRUE(a.PanelCanvasGroup()->blocksHits);
    // activeSelf is the child's own flag, so hiding and showing the parent must leave On true and
    // Off false.
    EXPECT_TRUE(at("[UI]/A/On").activeSelf());
    EXPECT_FALSE(at("[UI]/A/Off").activeSelf());
}

TEST_F(UiManagerTest, HidingAPanelThatWasNeverActiveLeavesItInactive) {
    loadScene(uiRoot(panel("B", "PanelB", false)));
    UIManager::HidePanel<PanelB>();
    EXPECT_FALSE(at("[UI]/B").activeSelf());
    // A null group shows that hiding did not run the creation step either.
    EXPECT_EQ(comp<PanelB>("[UI]/B").PanelCanvasGroup(), nullptr);
}

TEST_F(UiManagerTest, LooksUpFailWithoutARegistryAndForClassesThatAreNotRegistered) {
    // No scene has been loaded yet, so there is no registry to ask.
    EXPECT_THROW(UIManager::ShowPanel<PanelA>(), PanelRegistryError);
    EXPECT_THROW(UIManager::GetPanel<PanelA>(), PanelRegistryError);

    loadScene(uiRoot(panel("A", "PanelA")) + "," + panel("Outside", "PanelB"));
    // A base class of a registered panel is not its key; a panel outside the root is not registered.
    EXPECT_THROW(UIManager::ShowPanel<UIPanel>(), PanelRegistryError);
    EXPECT_THROW(UIManager::HidePanel<PanelB>(), PanelRegistryError);
    // The failed hide must not have touched the panel it could not find.
    EXPECT_TRUE(at("Outside").activeSelf());
    // FindPanel reports a missing panel with null where GetPanel, ShowPanel and HidePanel throw.
    EXPECT_EQ(UIManager::FindPanel<PanelB>(), nullptr);
    EXPECT_EQ(UIManager::FindPanel<PanelA>(), &comp<PanelA>("[UI]/A"));
}

TEST_F(UiManagerTest, SetUpErrorsPublishNoRegistry) {
    struct Case {
        const char* what;
        std::string scene;
        const char* message;
    };
    // In the last case A1 alone would be valid and A2 is inactive, yet the duplicate still counts
    // and the whole registry stays unpublished.
    const Case cases[] = {
        {"no UI root", R"({"name": "Other", "components": [{"type": "UIManager"}]})",
         "no shown scene object named '[UI]'"},
        {"hidden UI root", R"({"name": "[UI]", "active": false, "components": [{"type": "UiRect"}]},
                              {"name": "M", "components": [{"type": "UIManager"}]})",
         "no shown scene object named '[UI]'"},
        {"duplicate class", uiRoot(panel("A1", "PanelA") + "," + panel("A2", "PanelA", false)),
         "a second panel of class 'PanelA' on '[UI]/A2'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one engine and one log, so earlier errors are dropped to let the count
        // of exactly one belong to this case.
        log.clear();
        loadScene(c.scene);
        EXPECT_EQ(UIManager::shared().instance.get(), nullptr);
        const auto errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace testing
}  // namespace gg
