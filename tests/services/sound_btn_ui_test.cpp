// The sound switch button: its pictures follow the switch, each click toggles once and plays the
// click effect (silently when it turned sound off), and a destroyed button is left out.
#include "game/services/sound_btn_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/services/sound_btn_art.h"
#include "platform/input/scripted_input.h"
#include "tests/services/audio_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

// Builds a scene with two sound buttons under one canvas, then changes the sound by scripted
// clicks or by calling AudioManager::Switch directly. The switch belongs to AudioManager, not to a
// button, so one click has to show on both. Each button refers to its own components by the path
// "[UI]/" plus its name, so it must stay a direct child of "[UI]". The fixture writes the scene,
// runs it, looks up the buttons and steps one frame before a test body starts.
Json soundButton(const std::string& name) {
    const std::string path = "[UI]/" + name;
    return {{"name", name},
            {"components",
             {{{"type", "UiRect"}},
              {{"type", "UiImage"}},
              {{"type", "UiButton"}},
              {{"type", "SoundBtnUI"}, {"fields", {{"btn", {{"ref", path}}}, {"btnImg", {{"ref", path}}}}}},
              {{"type", "SoundBtnArt"}, {"fields", {{"pictureSize", 16}}}}}}};
}

class SoundButtonTest : public AudioTest {
protected:
    SoundBtnUI* one = nullptr;
    SoundBtnUI* two = nullptr;
    void SetUp() override {
        AudioTest::SetUp();
        writeScene("Buttons", {{{"name", "[UI]"},
                                {"components", {{{"type", "Canvas"}}}},
                                {"children", {soundButton("Sound1"), soundButton("Sound2")}}}});
        run("Buttons");
        one = world().findPath("[UI]/Sound1")->getComponent<SoundBtnUI>();
        two = world().findPath("[UI]/Sound2")->getComponent<SoundBtnUI>();
        frames(1);
    }
    static std::shared_ptr<const Sprite> shown(SoundBtnUI* b) { return b->btnImg->sprite; }
};

TEST_F(SoundButtonTest, BothButtonsFollowEachClick) {
    ASSERT_TRUE(one->soundOnSprite && one->soundOffSprite);
    const auto on = one->soundOnSprite->texture()->data(), off = one->soundOffSprite->texture()->data();
    EXPECT_FALSE(std::equal(on.begin(), on.end(), off.begin(), off.end()));  // two different pictures
    EXPECT_EQ(shown(one), one->soundOnSprite);
    EXPECT_EQ(shown(two), two->soundOnSprite);
    // The frame stepped in SetUp is enough to clear this flag, so later clicks act on buttons that
    // are past their first load.
    EXPECT_FALSE(one->firstload);

    // The clicks are numbered 1 and 3, and two frames are stepped before each group of checks. The
    // first group therefore sees one click and the second group sees both.
    engine->setInput(std::make_unique<ScriptedInput>(
        ScriptedInput::parse("1 click [UI]/Sound1\n3 click [UI]/Sound2\n", "buttons")));
    frames(2);
    EXPECT_FALSE(AudioManager::SoundOn());
    EXPECT_EQ(engine->prefs().getInt(AudioManager::kSoundOnKey), 0);
    EXPECT_EQ(shown(one), one->soundOffSprite);
    EXPECT_EQ(shown(two), two->soundOffSprite);
    // The click effect played, at the volume of the switch it just set.
    EXPECT_EQ(sfxSource().oneShotCount(), 1);
    EXPECT_EQ(sfxSource().volume, 0.0f);
    EXPECT_EQ(log.count("AudioManager:PlaySFXClick"), 1);
    frames(2);
    EXPECT_TRUE(AudioManager::SoundOn());
    EXPECT_EQ(shown(one), one->soundOnSprite);
    EXPECT_EQ(sfxSource().volume, 1.0f);
    EXPECT_EQ(log.count("AudioManager:PlaySFXClick"), 2);
}

TEST_F(SoundButtonTest, ADestroyedButtonIsLeftOut) {
    // The object is gone at once, so the pointer two must not be used after this line.
    world().destroyNow(two->object());
    AudioManager::Switch();
    EXPECT_EQ(shown(one), one->soundOffSprite);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(SoundButtonTest, PicturesSetByTheContentAreKept) {
    auto own = std::make_shared<const Sprite>(std::make_shared<Texture>(2, 2), SpriteRect{0, 0, 2, 2});
    SceneObject& o = world().createObject("Third", world().findPath("[UI]"));
    // The object stays inactive until its references and its own picture are set, so it never runs
    // half filled.
    o.setActive(false);
    o.addComponent<UiImage>();
    auto& button = o.addComponent<UiButton>();
    auto& ui = o.addComponent<SoundBtnUI>();
    ui.btn = Ref<UiButton>(&button);
    ui.btnImg = Ref<UiImage>(o.getComponent<UiImage>());
    // Only the off picture is set. The on picture stays empty, so the checks can tell a kept
    // picture from one that was filled in.
    ui.soundOffSprite = own;
    o.addComponent<SoundBtnArt>();
    o.setActive(true);
    frames(1);
    EXPECT_EQ(ui.soundOffSprite, own);
    EXPECT_TRUE(ui.soundOnSprite);
    // Sound starts on, so a single switch turns it off and must show the button's own picture.
    AudioManager::Switch();
    EXPECT_EQ(ui.btnImg->sprite, own);
}

}  // namespace
}  // namespace gg::testing
