// Every haptic type on both sides of API level 26, as the phone's vibrator service sees it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/haptics/haptics_fixture.h"

namespace gg::testing {
namespace {

// The lookups recorded before playback, in this order. The fixture's callsAfterSetup drops three
// lines from the front of the record, so this list and that number must stay in step.
const Lines kSetup = {
    "findClass(com.glittergallop.engine.HostPlayer)",
    "com.glittergallop.engine.HostPlayer.currentActivity",
    "android.app.Activity.getSystemService(\"vibrator\")",
};
// Kept apart from kSetup because the class is looked up when an effect is first needed; the level
// 25 expectations do not contain it.
const std::string kEffects = "findClass(android.os.VibrationEffect)";

// The recorder prints an effect with the arguments it was made from, so creation and playback
// share one argument text. The final -1 is Android's repeat index for playing once. For instance,
// [0, 20, 20, 80] with [0, 40, 0, 255] is 20 ms at strength 40, a 20 ms pause, then 80 ms at full
// strength.
Lines effectWaveform(const std::string& pattern, const std::string& amplitudes) {
    const std::string args = pattern + ", " + amplitudes + ", -1";
    return {kEffects, "android.os.VibrationEffect.createWaveform(" + args + ")",
            "android.os.Vibrator.vibrate(android.os.VibrationEffect{" + args + "})"};
}
// Here the arguments are a length in milliseconds and a strength: "20, 40" is 20 ms at strength
// 40.
Lines effectOneShot(const std::string& args) {
    return {kEffects, "android.os.VibrationEffect.createOneShot(" + args + ")",
            "android.os.Vibrator.vibrate(android.os.VibrationEffect{" + args + "})"};
}

TEST_F(HapticsTest, EveryTypePlaysItsVibrationBelowAndFromLevel26) {
    // Times in milliseconds, alternating off and on and starting with off. The leading 0 therefore
    // makes the first pulse start at once; the warning is 80 on, 20 off, 40 on.
    const std::string success = "[0, 20, 20, 80]", warning = "[0, 80, 20, 40]",
                      failure = "[0, 40, 20, 40, 20, 80, 20, 20]";
    struct Case {
        HapticTypes type;
        Lines level25;  // plain vibrations; waveforms without strengths
        Lines level26;  // effects with strengths
    };
    // Level 25 keeps the lengths and loses the strengths, so Selection and LightImpact expect the
    // same playback as each other on both levels.
    const Case cases[] = {
        {HapticTypes::Selection, {"android.os.Vibrator.vibrate(20)"}, effectOneShot("20, 40")},
        {HapticTypes::LightImpact, {"android.os.Vibrator.vibrate(20)"}, effectOneShot("20, 40")},
        {HapticTypes::MediumImpact, {"android.os.Vibrator.vibrate(40)"}, effectOneShot("40, 120")},
        {HapticTypes::HeavyImpact, {"android.os.Vibrator.vibrate(80)"}, effectOneShot("80, 255")},
        {HapticTypes::Success,
         {"android.os.Vibrator.vibrate(" + success + ", -1)"},
         effectWaveform(success, "[0, 40, 0, 255]")},
        {HapticTypes::Warning,
         {"android.os.Vibrator.vibrate(" + warning + ", -1)"},
         effectWaveform(warning, "[0, 255, 0, 120]")},
        {HapticTypes::Failure,
         {"android.os.Vibrator.vibrate(" + failure + ", -1)"},
         effectWaveform(failure, "[0, 120, 0, 120, 0, 255, 0, 40]")},
    };
    for (const Case& c : cases) {
        for (int api : {25, 26}) {
            const int level = static_cast<int>(c.type);
            SCOPED_TRACE("type " + std::to_string(level) + " on API level " + std::to_string(api));
            // Starting a phone also clears the cached platform objects and makes a new recorder,
            // which is why the lookup lines are expected again in each round. The manager has to
            // follow, since Trigger plays nothing until the switch has been read.
            startPhone(api);
            createManager();
            // Only the log is emptied; the phone's record keeps its lookup lines, which the
            // expectation includes.
            log.clear();
            VibratorManager::Trigger(level);
            Lines expected = kSetup;
            const Lines& played = api == 25 ? c.level25 : c.level26;
            expected.insert(expected.end(), played.begin(), played.end());
            EXPECT_EQ(phone->calls(), expected);
            EXPECT_EQ(log.texts(), Lines{"[VibratorManager]:Trigger" + std::to_string(level)});
        }
    }
}

TEST_F(HapticsTest, PlatformObjectsAreLookedUpOnceAndTheEffectClassOnFirstNeed) {
    // Level 30 takes the effect path, so all three triggers need the effect class and a missing
    // cache would show as a count above 1.
    startPhone(30);
    createManager();
    VibratorManager::Trigger(3);
    VibratorManager::Trigger(1);
    VibratorManager::Trigger(4);
    const Lines& calls = phone->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), kSetup[0]), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), kSetup[2]), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), kEffects), 1);
    // The last line belongs to Trigger(4), the Success waveform, which shows that playback still
    // works from the cached objects.
    EXPECT_EQ(
        calls.back(),
        "android.os.Vibrator.vibrate(android.os.VibrationEffect{[0, 20, 20, 80], [0, 40, 0, 255], -1})");
}

TEST_F(HapticsTest, LevelsOutsideTheTypesPlayNothingButStillLog) {
    startPhone(30);
    createManager();
    log.clear();
    VibratorManager::Trigger(7);
    VibratorManager::Trigger(-1);
    // Comparing the whole record also shows that an unknown level stops before the effect class is
    // looked up.
    EXPECT_EQ(phone->calls(), kSetup);
    EXPECT_EQ(log.texts(), (Lines{"[VibratorManager]:Trigger7", "[VibratorManager]:Trigger-1"}));
}

// No manager is created here, so these calls do not depend on the vibration switch, unlike
// Trigger.
TEST_F(HapticsTest, TheOtherCallsOfTheService) {
    startPhone(30);
    AndroidTaptic::Vibrate();
    AndroidTaptic::Vib();
    // Repeat index 1 restarts the pattern at its second entry, so on a device it would run until
    // cancelled.
    AndroidTaptic::AndroidVibrate({0, 50, 50, 50}, 1);
    AndroidTaptic::AndroidCancelVibrations();
    // Vibrate uses the plain 40 ms call even on level 30, while AndroidVibrate builds an effect
    // there.
    EXPECT_EQ(callsAfterSetup(),
              (Lines{"android.os.Vibrator.vibrate(40)", "vibrateDefault()", kEffects,
                     "android.os.VibrationEffect.createWaveform([0, 50, 50, 50], 1)",
                     "android.os.Vibrator.vibrate(android.os.VibrationEffect{[0, 50, 50, 50], 1})",
                     "android.os.Vibrator.cancel()"}));

    // A new phone starts with an empty record, so nothing from the level 30 part reaches this
    // comparison. Below 26 the pattern goes straight to the vibrator.
    startPhone(24);
    AndroidTaptic::AndroidVibrate({0, 50, 50, 50}, 1);
    EXPECT_EQ(callsAfterSetup(), Lines{"android.os.Vibrator.vibrate([0, 50, 50, 50], 1)"});
}

}  // namespace
}  // namespace gg::testing
