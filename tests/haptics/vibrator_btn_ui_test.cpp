// The vibration switch button: its picture follows the switch, a click flips it and plays a light
// impact, it hides itself on tablets, and a destroyed button no longer hears the switch.
#include "game/services/vibrator_btn_ui.h"

#include <gtest/gtest.h>

#include "platform/media/texture.h"
#include "tests/haptics/haptics_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

// Call startPhone before buildScene, because the scene is built in the world of the engine it
// starts.
class VibratorButtonTest : public HapticsTest {
protected:
    // Both pictures are blank, but they are separate objects, and the tests compare the pointers
    // to tell on from off.
    std::shared_ptr<const Sprite> onSprite =
        std::make_shared<Sprite>(Sprite::fromTexture(std::make_shared<Texture>(4, 4)));
    std::shared_ptr<const Sprite> offSprite =
        std::make_shared<Sprite>(Sprite::fromTexture(std::make_shared<Texture>(4, 4)));
    // Filled in by buildScene. The world owns the objects, so these pointers must not be used once
    // the button is destroyed.
    SceneObject* button = nullptr;
    UiButton* btn = nullptr;
    UiImage* img = nullptr;

    // The manager and, below a hidden panel, the button; showing the panel creates the button.
    void buildScene() {
        // The manager comes first so that the stored switch has been read by the time the button
        // asks for its state.
        createManager();
        World& w = engine->world();
        SceneObject& panel = w.createObject("Settings");
        // Hiding the panel before adding the child holds back the button's hooks until its
        // references and sprites are set below.
        panel.setActive(false);
        button = &w.createObject("VibratorBtn", &panel);
        btn = &button->addComponent<UiButton>();
        img = &button->addComponent<UiImage>();
        auto& ui = button->addComponent<VibratorBtnUI>();
        ui.btn = btn;
        ui.btnImg = img;
        ui.vibratorOnSprite = onSprite;
        ui.vibratorOffSprite = offSprite;
        panel.setActive(true);
        frames(1, 1.0 / 60);
    }
};

TEST_F(VibratorButtonTest, ClicksFlipTheSwitchAndThePictureFollows) {
    startPhone(30);
    buildScene();
    EXPECT_EQ(img->sprite, onSprite) << "the current state shows before the first frame";

    log.clear();
    phone->clearCalls();
    // The switch flips before the light impact is tried, so on the way to off Trigger meets a
    // closed gate: it logs the off line and the phone stays silent.
    btn->click();
    EXPECT_FALSE(VibratorManager::VibratorEnable());
    // The default -7 is never stored, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(engine->prefs().getInt("VibratorEnable", -7), 0);
    EXPECT_EQ(img->sprite, offSprite);
    EXPECT_EQ(log.texts(), Lines{"[VibratorManager]:VibratorEnable==False"});
    EXPECT_TRUE(phone->calls().empty());

    // On the way back to on, the same order lets the impact through.
    btn->click();
    EXPECT_TRUE(VibratorManager::VibratorEnable());
    EXPECT_EQ(img->sprite, onSprite);
    EXPECT_EQ(log.texts().back(), "[VibratorManager]:Trigger1");
    EXPECT_EQ(phone->calls().back(), "android.os.Vibrator.vibrate(android.os.VibrationEffect{20, 40})");
}

TEST_F(VibratorButtonTest, OnTabletsTheButtonHidesAndTheSwitchStillWorks) {
    // Only the model differs from the other tests; the bridge still reports a phone with a
    // vibrator.
    startPhone(30, "iPad8,1");
    buildScene();
    EXPECT_FALSE(button->activeSelf());
    // The picture was never set, so hiding comes without a first update of the image.
    EXPECT_EQ(img->sprite, nullptr);
    // The manager is an object outside the panel, so the switch does not need a visible button.
    VibratorManager::Switch();
    EXPECT_EQ(engine->prefs().getInt("VibratorEnable", -7), 0);
}

TEST_F(VibratorButtonTest, ADestroyedButtonNoLongerHearsTheSwitch) {
    startPhone(30);
    buildScene();
    engine->world().destroyNow(*button);
    // Two switches raise the event twice after the destruction and bring the state back to on. The
    // dead handler is counted once, not once per raise.
    VibratorManager::Switch();
    VibratorManager::Switch();
    EXPECT_EQ(VibratorManager::OnSwitch().deadCount(), 1u);
    EXPECT_TRUE(VibratorManager::VibratorEnable());
}

}  // namespace
}  // namespace gg::testing
