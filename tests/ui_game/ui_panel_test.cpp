// The panel base's bulk operations: which elements they reach, and when the timed ones complete.
#include "game/ui/ui_panel.h"

#include <gmock/gmock.h>

#include "platform/core/type_registry.h"
#include "tests/ui_game/ui_game_fixture.h"

using namespace gallop;

namespace gg {

// Runs the panel base's scale and colour operations on one fixed subtree and checks every element
// afterwards. The fixture loads the scene and keeps the panel; timed operations are handed a
// callback that bumps a shared counter, so a test can tell when, and how often, a completion ran.
// Frames are stepped by hand, which makes the timing checks exact to about a frame.
class BulkPanel : public UIPanel {};
GG_REGISTER(BulkPanel, UIPanel, "BulkPanel") {}

namespace testing {
namespace {

// A panel with an image of its own and, below it, two images and two labels; one image and one label
// are both named "Skip".
const char* kPanel =
    R"({"name": "P", "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "UiGroup"},
      {"type": "BulkPanel"}],
    "children": [
      {"name": "Icon", "components": [{"type": "UiImage"}]},
      {"name": "Skip", "components": [{"type": "UiImage"}]},
      {"name": "Label", "components": [{"type": "UiText"}],
       "children": [{"name": "Skip", "components": [{"type": "UiText"}]}]}]})";

class UiPanelTest : public UiGameTest {
protected:
    BulkPanel* panel = nullptr;
    int completions = 0;

    // The base set-up has to come first: it boots the engine that loadScene needs.
    void SetUp() override {
        UiGameTest::SetUp();
        loadScene(uiRoot(kPanel));
        panel = &comp<BulkPanel>("[UI]/P");
    }
    std::function<void()> count() {
        return [this] { ++completions; };
    }
    // The three images and two labels of kPanel, with the panel's own object included; the two
    // named "Skip" sit at different depths.
    std::vector<SceneObject*> elements() {
        return {&at("[UI]/P"), &at("[UI]/P/Icon"), &at("[UI]/P/Skip"), &at("[UI]/P/Label"),
                &at("[UI]/P/Label/Skip")};
    }
    static bool skipped(const SceneObject* o) { return o->name() == "Skip"; }
    // Reads through the common base UiGraphic, so it serves images and labels alike.
    static Color colorOf(SceneObject* o) { return o->getComponent<UiGraphic>()->color; }
};

TEST_F(UiPanelTest, CollectsTheImagesAndLabelsOfTheSubtreeOwnObjectFirst) {
    ASSERT_EQ(panel->imagelist.size(), 3u);
    EXPECT_EQ(&panel->imagelist[0]->object(), &at("[UI]/P"));
    ASSERT_EQ(panel->textlist.size(), 2u);
    EXPECT_EQ(&panel->textlist[1]->object(), &at("[UI]/P/Label/Skip"));
}

TEST_F(UiPanelTest, AtOnceOperationsReachEveryElementButThoseNamedExcept) {
    // nullopt excludes nobody, so the two "Skip" elements change as well.
    panel->UIToScale(vec3(2), std::nullopt);
    panel->UIToColor(Color{0, 0, 1, 1}, std::nullopt);
    for (SceneObject* o : elements()) {
        EXPECT_EQ(o->localScale(), vec3(2)) << o->path();
        EXPECT_EQ(colorOf(o), (Color{0, 0, 1, 1})) << o->path();
    }
    // Scales are set, not multiplied: 2 followed by 3 gives 3, while the skipped elements keep the
    // 2 from the first round.
    panel->UIToScale(vec3(3), "Skip");
    panel->UIToColor(Color{1, 0, 0, 1}, "Skip");
    for (SceneObject* o : elements()) {
        EXPECT_EQ(o->localScale(), skipped(o) ? vec3(2) : vec3(3)) << o->path();
        EXPECT_EQ(colorOf(o), skipped(o) ? (Color{0, 0, 1, 1}) : (Color{1, 0, 0, 1})) << o->path();
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(UiPanelTest, TimedOperationsAnimateOnRealTimeButCompleteOnGameTime) {
    // Stopping the game clock separates the two time sources: the tweens still finish, the
    // completion cannot.
    world().time().timeScale = 0;
    panel->UIToColorTween(Color{1, 0, 0, 1}, 0.5f, "Skip", count());
    panel->UIToScaleTween(vec3(0.5f), 0.5f, "Skip", nullptr);  // replaces the colour's completion
    seconds(1);
    for (SceneObject* o : elements()) {
        EXPECT_EQ(colorOf(o), skipped(o) ? Color::white() : (Color{1, 0, 0, 1})) << o->path();
        EXPECT_EQ(o->localScale(), skipped(o) ? vec3(1) : vec3(0.5f)) << o->path();
    }
    EXPECT_EQ(completions, 0);

    // The completion waits for the game clock; the latest timed operation's is the one that runs.
    panel->UIToColorTween(Color{0, 1, 0, 1}, 0.5f, std::nullopt, count());
    seconds(2);
    EXPECT_EQ(completions, 0);
    world().time().timeScale = 1;
    // 0.5 s is 30 frames at 1/60 s. The checks stand at 29 and 31 frames, leaving one frame either
    // side for rounding.
    frames(29);
    EXPECT_EQ(completions, 0);
    frames(2);
    EXPECT_EQ(completions, 1);
    // A further second shows that the completion runs once and does not repeat.
    seconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(UiPanelTest, OnlyTheSecondOfTwoOverlappingTimedOperationsCompletes) {
    int first = 0;
    panel->UIToScaleTween(vec3(2), 0.5f, std::nullopt, [&] { ++first; });
    // The first operation is due at 0.5 s and is replaced at 0.2 s; the second is then due at
    // about 0.7 s, and the two seconds below pass both.
    seconds(0.2);
    panel->UIToScaleTween(vec3(1), 0.5f, std::nullopt, count());
    seconds(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(UiPanelTest, ATimerOfZeroOrLessSetsTheValuesButNeverCompletes) {
    // The timers cover both sides of the rule, exactly zero and below zero; the values are in
    // place after one frame.
    panel->UIToScaleTween(vec3(2), 0, std::nullopt, count());
    panel->UIToColorTween(Color{0, 0, 0, 1}, -1, std::nullopt, count());
    frames(1);
    EXPECT_EQ(at("[UI]/P/Icon").localScale(), vec3(2));
    EXPECT_EQ(colorOf(&at("[UI]/P/Label")), (Color{0, 0, 0, 1}));
    seconds(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(UiPanelTest, ACompletionPendingWhileThePanelIsHiddenWaitsUntilItIsShownAgain) {
    panel->UIToScaleTween(vec3(2), 0.3f, std::nullopt, count());
    // Hidden before any frame has run, so the full 0.3 s is still to wait. The hidden second does
    // not count: 0.2 s after showing is too early, 0.4 s is enough.
    panel->Hide();
    seconds(1);
    EXPECT_EQ(completions, 0);
    panel->Show();
    seconds(0.2);
    EXPECT_EQ(completions, 0);
    seconds(0.2);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace testing
}  // namespace gg
