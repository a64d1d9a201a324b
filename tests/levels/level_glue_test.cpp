/*
 * Runs the small behaviours that tie levels to the rest of the game inside a booted fixture scene:
 * panels, fireworks, camera and light switches, labels and a test key. Most tests build a hidden
 * object, fill in its components and then show it, because the hooks read those fields when they
 * run. Effects are then read back from active flags, text, the log or the stored level number,
 * after a frame step where the effect needs one.
 */
#include <gtest/gtest.h>

#include "game/levels/change_light.h"
#include "game/levels/global_effect.h"
#include "game/levels/level_number_text.h"
#include "game/levels/lv1_change_cam.h"
#include "game/levels/next_level.h"
#include "game/levels/ondisable.h"
#include "game/levels/set_level_name_text.h"
#include "game/levels/test.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_3d.h"
#include "platform/ui/ui_text.h"
#include "tests/levels/game_fixture.h"

using namespace gallop;

namespace {

using gallop::LevelManager;
using gallop::UIManagerNew;
using gg::testing::GameFixture;

class LevelGlueTest : public GameFixture {
protected:
    // The stored level number is 1 at the start, which the tests below count up from.
    void SetUp() override { boot("LevelFlow", "tests/levels/fixtures", 1); }
    gg::SceneObject& levels() { return find("LevelManager/Levels"); }
    // A new object under `parent`, made hidden so that fields can be set before its hooks run.
    gg::SceneObject& hidden(const std::string& name, gg::SceneObject* parent = nullptr) {
        gg::SceneObject& o = world().createObject(name, parent);
        o.setActive(false);
        return o;
    }
};

TEST_F(LevelGlueTest, EachLevelShownBringsBackThePromptAndTheStartArea) {
    frame();
    EXPECT_EQ(UIManagerNew::shared().winPanel.get(), &find("Panels/WinPanel"));
    EXPECT_EQ(UIManagerNew::shared().startImage.get(), &find("Panels/StartImage"));
    EXPECT_EQ(UIManagerNew::shared().startArea.get(), &find("Panels/StartArea"));
    EXPECT_FALSE(UIManagerNew::shared().photoFrame);  // absent here: left empty
    EXPECT_TRUE(find("Panels/StartImage").activeSelf());
    EXPECT_TRUE(find("Panels/StartArea").activeSelf());

    // The run hides them (here by hand), the end panel shows, and its button moves on.
    find("Panels/StartImage").setActive(false);
    find("Panels/StartArea").setActive(false);
    find("Panels/WinPanel").setActive(true);
    find("Panels/WinPanel/NextButton").getComponent<gallop::NextLevel>()->Click();
    // One click does three things: the number goes from 1 to 2, LevelB becomes current and the end
    // panel hides, all before another frame is stepped.
    EXPECT_EQ(engine_->prefs().getInt("LevelNumber", 0), 2);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel()->object().name(), "LevelB");
    EXPECT_FALSE(find("Panels/WinPanel").activeSelf());
    frame();
    EXPECT_TRUE(find("Panels/StartImage").activeSelf());
    EXPECT_TRUE(find("Panels/StartArea").activeSelf());
    // The old level has gone by the end of the frame, which leaves only the new one under the
    // parent.
    ASSERT_EQ(levels().childCount(), 1);
}

TEST_F(LevelGlueTest, TheFireworkPlaysOverTheLevelsAnchorAndStopsOff) {
    // Nothing hands this object to the effect, so it has to exist at its final place before the
    // message is sent; the firework is checked there right afterwards.
    gg::SceneObject& anchor = world().createObject("FireworkPos");
    anchor.setPosition({4, 9, 120});
    gg::SceneObject& effect = find("Global_Effect");
    effect.sendMessage("PlayFireworkEff");
    gg::SceneObject& firework = find("Global_Effect/Firework");
    auto* ps = firework.getComponent<gg::ParticleSystem>();
    EXPECT_TRUE(firework.activeSelf());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(glm::distance(firework.position(), gg::vec3(4, 9, 120)), 0.0f, 1e-4f);
    // Particles appear as time passes, so the system needs some frames before its live count can
    // be above zero.
    frames(10);
    EXPECT_GT(ps->liveCount(), 0);
    effect.sendMessage("StopFireworkEff");
    EXPECT_FALSE(firework.activeSelf());
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(LevelGlueTest, SwitchOverBehavioursActWhenTheirObjectGoesOff) {
    gg::SceneObject& cam = hidden("OpeningCam");
    gg::SceneObject& follow = hidden("FollowCam");
    gg::SceneObject& dawn = world().createObject("Dawn");
    gg::SceneObject& day = hidden("Day");
    // Two behaviours share one object, so a single switch-off has to trigger both, and both point
    // at the same follow camera.
    auto& change = cam.addComponent<gallop::LV1_ChangeCam>();
    change.followCam = &follow;
    auto& ondisable = cam.addComponent<gallop::Ondisable>();
    ondisable.light1 = &dawn;
    ondisable.light2 = &day;
    ondisable.followCam = &follow;
    cam.setActive(true);
    // Showing the object must change nothing yet; the switch belongs to its going off.
    EXPECT_FALSE(follow.activeSelf());
    cam.setActive(false);
    EXPECT_TRUE(follow.activeSelf());
    EXPECT_FALSE(dawn.activeSelf());
    EXPECT_TRUE(day.activeSelf());
    // The text means "camera switched successfully". A count of 1 shows that only one of the two
    // behaviours logs it, and only for the switch-off.
    EXPECT_EQ(log_.count("切换相机成功"), 1);

    gg::SceneObject& lamp = hidden("Lamp");
    gg::SceneObject& a = world().createObject("A");
    gg::SceneObject& b = hidden("B");
    auto& swap = lamp.addComponent<gallop::ChangeLight>();
    swap.light1 = &a;
    swap.light2 = &b;
    lamp.setActive(true);
    lamp.setActive(false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

TEST_F(LevelGlueTest, ALevelNameLabelShowsItsParentsName) {
    gg::SceneObject& level = world().createObject("Level 7");
    // The label's own name differs from its parent's, so the text shows which of the two was read.
    gg::SceneObject& label = hidden("Name", &level);
    auto& text = label.addComponent<gg::Text3D>();
    label.addComponent<gallop::SetLevelNameText>();
    label.setActive(true);
    EXPECT_EQ(text.text, "Level 7");
}

TEST_F(LevelGlueTest, TheLevelNumberLabelFollowsTheNumber) {
    gg::SceneObject& label = hidden("LevelNumber");
    auto& text = label.addComponent<gg::UiText>();
    label.addComponent<gallop::LevelNumberText>();
    label.setActive(true);
    EXPECT_EQ(text.text, "Level 1");  // no string table in this scene: the fallback caption
    // The label hears the change within the call; no frame is stepped before its text is checked.
    LevelManager::LevelComplete();
    EXPECT_EQ(text.text, "Level 2");
    world().destroyNow(label);
    LevelManager::LevelComplete();  // a destroyed label is no longer called
    // Two completions took the number from 1 to 3, so the second one ran through without the
    // label.
    EXPECT_EQ(engine_->prefs().getInt("LevelNumber", 0), 3);
}

TEST_F(LevelGlueTest, TheAKeyPlaysTheTestState) {
    gg::SceneObject& model = hidden("Model");
    auto& animator = model.addComponent<gg::Animator>();
    animator.controller = "Animations/Unicorn";
    model.addComponent<gallop::Test>();
    model.setActive(true);
    // Lets the animator enter its starting state before the key arrives; the key is only queued
    // and reaches the game when the next frame samples input.
    frame();
    EXPECT_EQ(animator.currentStateName(), "Idle");
    in().keyDown(gg::Key::A);
    frame();
    EXPECT_EQ(animator.currentStateName(), "AAA");
}

}  // namespace
