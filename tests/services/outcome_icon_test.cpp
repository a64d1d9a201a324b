// The end panel's stars: filled after a win, empty after a loss, chosen each time the panel shows;
// a misspelt icon name is an error naming the object.
#include "game/services/outcome_icon.h"

#include <gtest/gtest.h>

#include "game/services/icon_art.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_image.h"
#include "tests/services/audio_fixture.h"

namespace gg::testing {
namespace {

Json panelWithStar(const std::string& loseIcon) {
    return {{"name", "WinPanel"},
            {"active", false},
            {"components", {{{"type", "UiRect"}}}},
            {"children",
             {{{"name", "Star"},
               {"components",
                {{{"type", "UiRect"}},
                 {{"type", "UiImage"}},
                 {{"type", "OutcomeIcon"}, {"fields", {{"loseIcon", loseIcon}, {"pictureSize", 64}}}}}}}}}};
}

class OutcomeIconTest : public AudioTest {
protected:
    void writeEnd(const std::string& loseIcon) {
        resources.write("Animations/TestRunner.json",
                        R"({"flags": {"isDead": false}, "entry": "Idle", "states": [{"name": "Idle"}]})");
        writeScene("End",
                   {{{"name", "Runner"},
                     {"components",
                      {{{"type", "Animator"}, {"fields", {{"controller", "Animations/TestRunner"}}}}}}},
                    panelWithStar(loseIcon)});
    }
};

TEST_F(OutcomeIconTest, TheStarIsFilledAfterAWinAndEmptyAfterALoss) {
    writeEnd("StarEmpty");
    run("End");
    SceneObject& panel = *world().findPath("WinPanel");
    UiImage& star = *world().findPath("WinPanel/Star")->getComponent<UiImage>();
    const auto filled = IconArt::Draw(Icon::StarFilled, 64), empty = IconArt::Draw(Icon::StarEmpty, 64);
    panel.setActive(true);
    EXPECT_EQ(star.sprite, filled);
    panel.setActive(false);
    world().findPath("Runner")->getComponent<Animator>()->setBool("isDead", true);
    panel.setActive(true);
    EXPECT_EQ(star.sprite, empty);
    panel.setActive(false);
    world().findPath("Runner")->getComponent<Animator>()->setBool("isDead", false);
    panel.setActive(true);  // the next level's win
    EXPECT_EQ(star.sprite, filled);
}

// Lifecycle errors are logged, not thrown: the log names the object and the icon asked for.
TEST_F(OutcomeIconTest, AnUnknownIconNameIsAnErrorNamingTheObject) {
    writeEnd("StarHollow");
    run("End");
    world().findPath("WinPanel")->setActive(true);
    EXPECT_TRUE(
        log.contains("OutcomeIcon.created: OutcomeIcon on 'WinPanel/Star': no icon named 'StarHollow'"));
}

}  // namespace
}  // namespace gg::testing
