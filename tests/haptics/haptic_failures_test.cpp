// What the haptics do when the platform lets them down: every failure is logged by Trigger, never
// raised, and the one-shot falls back to a plain vibration where the waveform plays nothing.
#include <gtest/gtest.h>

#include "platform/device/desktop_bridge.h"
#include "tests/haptics/haptics_fixture.h"

namespace gg::testing {
namespace {

// A platform with no classes at all; counts how often it is asked.
class EmptyBridge : public PlatformBridge {
public:
    std::shared_ptr<BridgeClass> findClass(std::string_view) override {
        ++lookups;
        return nullptr;
    }
    int lookups = 0;
};

TEST_F(HapticsTest, UnreachablePlatformObjectsAreLoggedAndNotAskedForAgain) {
    auto empty = std::make_shared<EmptyBridge>();
    startEngine(empty, "Android OS / API-30");
    createManager();
    log.clear();
    VibratorManager::Trigger(1);
    VibratorManager::Trigger(4);
    ASSERT_EQ(log.texts().size(), 2u);
    EXPECT_NE(log.texts()[0].find("com.glittergallop.engine.HostPlayer"), std::string::npos)
        << log.texts()[0];
    EXPECT_EQ(log.texts()[1], log.texts()[0]);
    EXPECT_EQ(empty->lookups, 1);
    for (const LogLine& l : log.lines()) EXPECT_EQ(l.level, LogLevel::Info);
}

TEST_F(HapticsTest, FailingBridgeCallsAreLoggedWithTheirMessage) {
    struct Case {
        const char* failing;
        int level;
    };
    const Case cases[] = {{"currentActivity", 1},
                          {"getSystemService", 1},
                          {"createOneShot", 1},
                          {"createWaveform", 5},
                          {"vibrate", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        startPhone(30);
        phone->failOn(c.failing, std::string("refused: ") + c.failing);
        createManager();
        log.clear();
        VibratorManager::Trigger(c.level);
        ASSERT_EQ(log.texts().size(), 1u);
        EXPECT_NE(log.texts()[0].find(std::string("refused: ") + c.failing), std::string::npos)
            << log.texts()[0];
        EXPECT_EQ(log.count("[VibratorManager]:Trigger" + std::to_string(c.level)), 0);
    }
}

TEST_F(HapticsTest, MissingVibratorOrEffectsFallBackOrPlayNothing) {
    // No vibrator service: the effect is still made, nothing is played, and Trigger reports success.
    startPhone(30);
    phone->setVibratorPresent(false);
    createManager();
    VibratorManager::Trigger(1);
    VibratorManager::Trigger(6);
    for (const std::string& line : phone->calls())
        EXPECT_EQ(line.find("Vibrator."), std::string::npos) << line;
    EXPECT_EQ(log.count("[VibratorManager]:Trigger1"), 1);
    EXPECT_EQ(log.count("[VibratorManager]:Trigger6"), 1);
    EXPECT_THROW(AndroidTaptic::AndroidCancelVibrations(), HapticNullReference);

    // A system that claims level 30 on a phone without the effect class: the one-shot becomes a
    // plain vibration of the same length, the waveform plays nothing.
    auto old = std::make_shared<RecordingBridge>(24);
    phone = old;
    startEngine(old, "Android OS / API-30");
    createManager();
    VibratorManager::Trigger(2);
    VibratorManager::Trigger(4);
    EXPECT_EQ(Lines(old->calls().begin() + 3, old->calls().end()),
              (Lines{"findClass(android.os.VibrationEffect)", "android.os.Vibrator.vibrate(40)",
                     "findClass(android.os.VibrationEffect)"}));
}

TEST_F(HapticsTest, TheApiLevelComesFromTheOperatingSystemText) {
    struct Case {
        std::string text;
        int level;  // -1: an error
    };
    const Case cases[] = {
        {"Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)", 26},
        {"Android OS 7.0 / API-24 (NRD90M/G930FXXU1DQAS)", 24},
        {"API- 9 ", 9},
        {"Android OS 11 / API-30", 30},
        {"Linux", -1},
        {"Android OS / API-abc", -1},
        {"Android-", -1},
        {"Android OS 2x-1y0", -1},
    };
    for (const Case& c : cases) {
        if (c.level < 0) {
            EXPECT_THROW(AndroidTaptic::ParseSdkVersion(c.text), std::runtime_error) << c.text;
        } else {
            EXPECT_EQ(AndroidTaptic::ParseSdkVersion(c.text), c.level) << c.text;
        }
    }

    startEngine(std::make_shared<RecordingBridge>(30), "Linux");
    createManager();
    log.clear();
    VibratorManager::Trigger(1);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find("\"Linux\""), std::string::npos) << log.texts()[0];

    // Read once and kept.
    engine->world().device().operatingSystem = "Android OS / API-30";
    EXPECT_EQ(AndroidTaptic::AndroidSDKVersion(), 30);
    engine->world().device().operatingSystem = "Android OS / API-21";
    EXPECT_EQ(AndroidTaptic::AndroidSDKVersion(), 30);
}

class FakeRumble : public RumbleDevice {
public:
    void play(std::int64_t ms, int amplitude) override {
        played.push_back(std::to_string(ms) + " at " + std::to_string(amplitude));
    }
    void stop() override {}
    Lines played;
};

TEST_F(HapticsTest, OnTheDesktopVibrationsRumbleOnlyWhenThereIsSomethingToRumble) {
    startEngine(std::make_shared<DesktopBridge>(), "Linux / API-30");
    createManager();
    VibratorManager::Trigger(3);
    EXPECT_EQ(log.count("[VibratorManager]:Trigger3"), 1);
    VibratorManager::Switch();
    VibratorManager::Trigger(3);
    EXPECT_EQ(log.count("[VibratorManager]:VibratorEnable==False"), 1);

    auto rumble = std::make_shared<FakeRumble>();
    startEngine(std::make_shared<DesktopBridge>(rumble), "Linux / API-30");
    engine->prefs().setInt("VibratorEnable", 1);
    createManager();
    VibratorManager::Trigger(3);
    VibratorManager::Trigger(4);
    frames(12, 1.0 / 60);  // the waveform's heavy pulse comes 40 ms in
    EXPECT_EQ(rumble->played, (Lines{"80 at 255", "20 at 40", "80 at 255"}));

    // The desktop's own device text (no --os given) names its bridge's API level, so a game played
    // with a controller rumbles it, with no error line.
    rumble->played.clear();
    startEngine(std::make_shared<DesktopBridge>(rumble), "");
    createManager();
    log.clear();
    VibratorManager::Trigger(3);
    frames(1, 1.0 / 60);
    EXPECT_EQ(rumble->played, Lines{"80 at 255"});
    EXPECT_EQ(log.texts(), Lines{"[VibratorManager]:Trigger3"});
}

}  // namespace
}  // namespace gg::testing
