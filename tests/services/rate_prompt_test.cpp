// The rate prompt: the box and its UI layer, the captions and hidden buttons, the star tinting, the
// links for high and low ratings, the box buttons with the show and hide animations, and the errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/services/rate_box_ui.h"
#include "game/services/rate_btn_ui.h"
#include "game/services/rate_manager.h"
#include "game/services/service_error.h"
#include "platform/device/device_services.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas.h"
#include "tests/services/audio_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RateTest : public AudioTest {
protected:
    // Shared with the device services of the world, so a test can read here the addresses that the
    // prompt asked to open.
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    // Null until createManager() runs; the component belongs to its scene object, so this pointer
    // must not be deleted.
    RateManager* manager = nullptr;

    // The links are replaced after run(), since the world they are attached to exists only once
    // the engine has booted.
    void SetUp() override {
        AudioTest::SetUp();
        resources.write("Scenes/Empty.json", R"({"objects": []})");
        run("Empty");
        DeviceServices::of(world()).setLinks(links);
    }
    RateManager& createManager() {
        SceneObject& o = world().createObject("RateManager");
        // The object stays inactive until the fields and templates are filled in, so the manager
        // first becomes active fully configured. Move the activation up and it would start with
        // defaults.
        o.setActive(false);
        auto& m = o.addComponent<RateManager>();
        m.title = "Enjoying the ride?";
        m.message = "Tell us how we are doing";
        m.rateButton = "Rate";
        m.postponeButton = "Later";
        m.optOutButton = "Never";
        m.toEmail = "help@example.com";
        m.subject = "Hello there";
        // The spaces, the plus sign and the non-ASCII character are there to exercise the escaping
        // of the mail link.
        m.text = "Body + more 好";
        m.storeAddress = "https://store.test";
        m.canvasTemplate = {"UI/RateCanvas", world().loadTemplate("UI/RateCanvas")};
        // Holds a single box template, which the missing style test relies on.
        m.rateBoxTemplates = {{"UI/RateBox", world().loadTemplate("UI/RateBox")}};
        o.setActive(true);
        manager = &m;
        return m;
    }
    std::vector<RateBoxUI*> boxes() { return world().findComponents<RateBoxUI>(true); }
};

TEST_F(RateTest, WithoutAManagerNothingHappens) {
    // Without a manager these static calls return quietly; they do not throw.
    RateManager::Show();
    RateManager::Rate(5);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(links->links().empty());
}

TEST_F(RateTest, EachShowMakesABoxOnOneLayer) {
    createManager();
    RateManager::Show();
    RateManager::Show();
    ASSERT_EQ(boxes().size(), 2u);
    SceneObject* layer = manager->canvasT.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->parent(), nullptr);
    EXPECT_EQ(layer->getComponent<Canvas>()->sortingOrder, 100);
    EXPECT_EQ(layer->childCount(), 2);
    int layers = 0;
    // Counts the root objects carrying a Canvas. One after two calls to Show means the second call
    // reused the layer of the first.
    for (SceneObject* r : world().roots()) layers += r->getComponent<Canvas>() != nullptr;
    EXPECT_EQ(layers, 1);

    RateBoxUI& box = *boxes()[0];
    EXPECT_EQ(box.titleText->text, "Enjoying the ride?");
    EXPECT_EQ(box.messageText->text, "Tell us how we are doing");
    EXPECT_EQ(box.rateText->text, "Rate");
    EXPECT_EQ(box.laterText->text, "Later");
    EXPECT_EQ(box.optOutText->text, "Never");
    EXPECT_FALSE(box.rateButton->interactable);  // no star chosen yet
    EXPECT_EQ(box.rectTrans->offsetMin(), vec2(0.0f));
    EXPECT_EQ(box.rectTrans->offsetMax(), vec2(0.0f));
    EXPECT_EQ(box.rectTrans->localScale(), vec3(1, 1, 0));
}

TEST_F(RateTest, AnEmptyCaptionHidesItsButton) {
    // The caption is changed after the manager became active and still takes effect, so captions
    // are read when the box is shown.
    createManager().postponeButton = "";
    RateManager::Show();
    RateBoxUI& box = *boxes()[0];
    EXPECT_FALSE(box.laterButton->activeSelf());
    EXPECT_TRUE(box.optOutButton->activeSelf());
    // Scaled up, the content goes back to (1, 1, 0).
    box.rectTrans->setLocalScale({2, 2, 2});
    // The empty third argument is the opt-out caption, so a later call can hide a button that was
    // visible before.
    box.SetUIText("t", "m", "", "l", "r");
    EXPECT_FALSE(box.optOutButton->activeSelf());
    EXPECT_EQ(box.object().child(0)->localScale(), vec3(1, 1, 0));
}

TEST_F(RateTest, StarsTintUpToTheRating) {
    createManager();
    RateManager::Show();
    RateBoxUI& box = *boxes()[0];
    ASSERT_EQ(box.stars.size(), 5u);
    // Turns the star colours into a string, one letter per star. A colour that is neither of the
    // two gives '?', which matches no expected string.
    auto tints = [&] {
        std::vector<char> out;
        for (auto& s : box.stars)
            out.push_back(s->color == box.filledColor ? 'F' : s->color == box.emptyColor ? 'e' : '?');
        return std::string(out.begin(), out.end());
    };
    box.Stars(3);
    EXPECT_EQ(tints(), "FFFee");
    EXPECT_TRUE(box.rateButton->interactable);
    box.Stars(1);
    EXPECT_EQ(tints(), "Feeee");
    box.Stars(5);
    EXPECT_EQ(tints(), "FFFFF");
    // A rating of 0 takes the choice back: all stars are empty and the rate button is disabled
    // again.
    box.Stars(0);
    EXPECT_EQ(tints(), "eeeee");
    EXPECT_FALSE(box.rateButton->interactable);
    EXPECT_EQ(box.rating, 0);
}

TEST_F(RateTest, HighRatingsGoToTheStoreAndLowOnesToMail) {
    createManager();
    const std::string store = "https://store.test/store/apps/details?id=com.glittergallop.game";
    const std::string mail =
        "mailto:help@example.com?subject=Hello%20there&body=Body%20%2B%20more%20%E5%A5%BD";
    // createManager() leaves minRatingToPublish at its default, and these ratings show where it
    // lies: 4 still goes to the store, 3 goes to mail.
    for (int rating : {5, 4, 3, 1}) RateManager::Rate(rating);
    EXPECT_THAT(links->links(), ElementsAre(store, store, mail, mail));
    links->clear();
    manager->includeGivenRating = true;
    // The trailing slash must not be doubled: the store link expected below is the same as the one
    // built without it.
    manager->storeAddress = "https://store.test/";
    RateManager::Rate(2);
    // The limit is inclusive. The same rating of 2 went to mail just before, with " [2 Stars]"
    // added to the subject, and now goes to the store.
    manager->minRatingToPublish = 2;
    RateManager::Rate(2);
    EXPECT_THAT(links->links(), ElementsAre("mailto:help@example.com?subject=Hello%20there%20%5B2%20Stars%5D&"
                                            "body=Body%20%2B%20more%20%E5%A5%BD",
                                            store));
}

TEST_F(RateTest, OnlyAWebAddressGoesToTheStore) {
    createManager();
    for (const char* bad : {"", "-x", "file:///etc/passwd", "javascript:alert(1)"}) {
        manager->storeAddress = bad;
        // A rating of 5 is certain to take the store branch, so the address is what gets rejected.
        // The streamed value tells which one failed.
        EXPECT_THROW(RateManager::Rate(5), ServiceError) << bad;
    }
    EXPECT_TRUE(links->links().empty());
}

TEST_F(RateTest, TheBoxButtonsRateOrCloseAndTheBoxLeaves) {
    createManager();
    RateManager::Show();
    // The star is clicked a frame before the rate button, which cannot be used until a rating is
    // chosen.
    engine->setInput(std::make_unique<ScriptedInput>(
        ScriptedInput::parse("2 click RateCanvas/RateBox/Content/Stars/Star4\n"
                             "3 click RateCanvas/RateBox/Content/RateBtn\n",
                             "rate")));
    frames(4);
    // The box still exists right after the click, because it is removed only when its hide
    // animation ends.
    EXPECT_EQ(boxes()[0]->rating, 4);
    EXPECT_THAT(links->links(),
                ElementsAre("https://store.test/store/apps/details?id=com.glittergallop.game"));
    frames(30);  // the hide animation ends the box
    EXPECT_TRUE(boxes().empty());
    // The layer outlives its last box, ready for the next prompt.
    EXPECT_NE(manager->canvasT.get(), nullptr);

    // Later closes without a link; the next prompt starts afresh.
    RateManager::Show();
    // Script frames count on from the start of the run, not from this call: 4 + 30 = 34 have
    // passed, so 40 comes at about the end of the next six. Changing the frame counts above means
    // changing this number too.
    engine->setInput(std::make_unique<ScriptedInput>(
        ScriptedInput::parse("40 click RateCanvas/RateBox/Content/LaterBtn\n", "later")));
    frames(6);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->rating, 0);
    frames(30);
    EXPECT_TRUE(boxes().empty());
    // Still the one link from the rating, so the Later button opened none.
    EXPECT_EQ(links->links().size(), 1u);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(RateTest, AStyleWithoutATemplateIsAnError) {
    createManager().boxStyle = RateManager::BoxStyle::Style3;
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too; the
    // ADD_FAILURE line is reached only when nothing was thrown.
    try {
        manager->SpawnRateBox();
        ADD_FAILURE() << "no error";
    } catch (const ServiceError& e) {
        EXPECT_THAT(e.what(), HasSubstr("boxStyle Style3 has no box template (rateBoxTemplates holds 1)"));
    }
    // The failed spawn must leave no box behind.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(RateTest, TheRateButtonOpensThePrompt) {
    createManager();
    SceneObject& o = world().createObject("RateBtn");
    auto& button = o.addComponent<UiButton>();
    // RateBtnUI is added after the button, and no frame is stepped before the click, so it must
    // already respond by then.
    o.addComponent<RateBtnUI>();
    button.click();
    EXPECT_EQ(boxes().size(), 1u);
}

}  // namespace
}  // namespace gg::testing
