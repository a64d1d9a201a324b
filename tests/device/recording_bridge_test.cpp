/*
 * Exercises a bridge that imitates the Android classes used for vibration and writes down every
 * call as text. The API level given to the constructor decides whether the effect class can be
 * found and which vibrate overloads are accepted. Most tests walk from the host player class to
 * the vibrator, make calls on it, and then compare calls() or catch a BridgeError. The walk is
 * recorded too, so tests interested in later calls clear the record after it. The last test covers
 * BridgeValue, whose exact argument types are what select an overload.
 */
#include "platform/device/recording_bridge.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/device/vibration.h"

namespace gg {
namespace {

using Longs = std::vector<std::int64_t>;
using Ints = std::vector<std::int32_t>;

// The path the haptics service takes to the vibrator.
std::shared_ptr<BridgeObject> vibratorOf(PlatformBridge& bridge) {
    // The walk leaves three entries in the record: the class lookup, the field read and the
    // getSystemService call. The result is null when the bridge has been told that there is no
    // vibrator.
    auto host = bridge.findClass(kHostPlayerClass);
    auto activity = host->getStaticField("currentActivity").object();
    return activity->call("getSystemService", {"vibrator"}).object();
}

TEST(RecordingBridge, OneShotOnANewPhoneGoesThroughAnEffect) {
    RecordingBridge bridge(30);
    auto vibrator = vibratorOf(bridge);
    ASSERT_TRUE(vibrator);
    auto effectClass = bridge.findClass(kVibrationEffectClass);
    ASSERT_TRUE(effectClass);
    // The widths are spelled out because the duration must be a long and the amplitude an int; a
    // plain 20 would be an int, and the bridge rejects createOneShot(int, int).
    BridgeValue effect = effectClass->callStatic("createOneShot", {std::int64_t{20}, std::int32_t{255}});
    vibrator->call("vibrate", {effect});
    EXPECT_EQ(bridge.calls(), (std::vector<std::string>{
                                  "findClass(com.glittergallop.engine.HostPlayer)",
                                  "com.glittergallop.engine.HostPlayer.currentActivity",
                                  "android.app.Activity.getSystemService(\"vibrator\")",
                                  "findClass(android.os.VibrationEffect)",
                                  "android.os.VibrationEffect.createOneShot(20, 255)",
                                  "android.os.Vibrator.vibrate(android.os.VibrationEffect{20, 255})",
                              }));
}

TEST(RecordingBridge, WaveformDependsOnTheApiLevel) {
    const Longs pattern{0, 20, 20, 80};
    const Ints amplitudes{0, 40, 0, 255};
    struct Case {
        int api;
        std::vector<std::string> lines;
    };
    // Timings and amplitudes pair up by position: 20 ms at 40, 20 ms of silence, then 80 ms at
    // 255, with -1 for no repeat. Below API 26 the amplitudes are dropped and the bare timings go
    // to the vibrator, yet the failed class lookup is still recorded.
    const Case cases[] = {
        {30,
         {"findClass(android.os.VibrationEffect)",
          "android.os.VibrationEffect.createWaveform([0, 20, 20, 80], [0, 40, 0, 255], -1)",
          "android.os.Vibrator.vibrate(android.os.VibrationEffect{[0, 20, 20, 80], [0, 40, 0, 255], -1})"}},
        {24, {"findClass(android.os.VibrationEffect)", "android.os.Vibrator.vibrate([0, 20, 20, 80], -1)"}},
    };
    for (const Case& c : cases) {
        RecordingBridge bridge(c.api);
        auto vibrator = vibratorOf(bridge);
        // Drops the three entries made by vibratorOf, so the expected lines start with the effect
        // class lookup.
        bridge.clearCalls();
        // A null class, not an exception, is how the bridge reports that API 24 has no effect
        // class, and this test picks its branch by that.
        if (auto effectClass = bridge.findClass(kVibrationEffectClass)) {
            vibrator->call("vibrate", {effectClass->callStatic("createWaveform", {pattern, amplitudes, -1})});
        } else {
            vibrator->call("vibrate", {pattern, -1});
        }
        EXPECT_EQ(bridge.calls(), c.lines) << "API " << c.api;
    }
}

TEST(RecordingBridge, CallsThePlatformWouldRejectThrowWithATrace) {
    struct Case {
        std::string name;
        int api;
        // The effects pointer is null in the API 24 row, so that row must not use it.
        std::function<void(BridgeObject& vibrator, BridgeClass* effects)> call;
        std::string says;
    };
    const Case cases[] = {
        {"32-bit duration", 30,
         [](BridgeObject&, BridgeClass* e) {
             // Both literals are ints, so no overload fits and the message has to show the types
             // that were passed.
             e->callStatic("createOneShot", {20, 255});
         },
         "createOneShot(int, int)"},
        {"amplitude over 255", 30,
         [](BridgeObject&, BridgeClass* e) {
             e->callStatic("createOneShot", {std::int64_t{20}, 300});
         },
         "amplitude 300"},
        {"zero duration", 30, [](BridgeObject& v, BridgeClass*) { v.call("vibrate", {std::int64_t{0}}); },
         "duration 0"},
        {"lengths differ", 30,
         [](BridgeObject&, BridgeClass* e) {
             e->callStatic("createWaveform", {Longs{0, 20}, Ints{0}, -1});
         },
         "2 timings but 1 amplitudes"},
        {"repeat past the end", 30,
         [](BridgeObject& v, BridgeClass*) {
             // Two timings have the indexes 0 and 1, so 2 is the first repeat index past the end.
             v.call("vibrate", {Longs{0, 20}, 2});
         },
         "repeat index 2"},
        {"negative timing", 30,
         [](BridgeObject&, BridgeClass* e) {
             e->callStatic("createWaveform", {Longs{0, -5}, -1});
         },
         "negative"},
        {"effect before API 26", 24,
         [](BridgeObject& v, BridgeClass*) {
             // The effect is built by hand because its class cannot be looked up at API 24. The
             // call must fail on the missing overload, whatever the effect holds.
             v.call("vibrate", {std::make_shared<VibrationEffectObject>(Vibration{}, "")});
         },
         "vibrate(object)"},
        {"not an effect", 30,
         [](BridgeObject& v, BridgeClass*) {
             // The activity is a real bridge object of the wrong kind, so the argument type passes
             // as an object and the check of what it is must refuse it. The temporary bridge lives
             // until the call has ended.
             v.call("vibrate",
                    {RecordingBridge().findClass(kHostPlayerClass)->getStaticField("currentActivity")});
         },
         "needs an android.os.VibrationEffect"},
        {"unknown method", 30, [](BridgeObject& v, BridgeClass*) { v.call("buzz", {}); }, "buzz()"},
    };
    for (const Case& c : cases) {
        RecordingBridge bridge(c.api);
        auto vibrator = vibratorOf(bridge);
        auto effects = bridge.findClass(kVibrationEffectClass);
        try {
            c.call(*vibrator, effects.get());
            // Reached only when the call did not throw. It marks the failure without leaving the
            // test, so the remaining rows still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const BridgeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(e.stackTrace().find("at "), std::string::npos) << c.name;
        }
    }
}

TEST(RecordingBridge, InjectedFailuresAreRecordedThenThrown) {
    RecordingBridge bridge(30);
    auto vibrator = vibratorOf(bridge);
    // The failure is armed after vibratorOf has done its walk, and the record is cleared next, so
    // the failing call is the only entry expected.
    bridge.failOn("vibrate", "vibrator is busy");
    bridge.clearCalls();
    try {
        vibrator->call("vibrate", {std::int64_t{40}});
        ADD_FAILURE() << "no error";
    } catch (const BridgeError& e) {
        EXPECT_STREQ(e.what(), "vibrator is busy");
        EXPECT_NE(e.stackTrace().find("android.os.Vibrator.vibrate(long)"), std::string::npos)
            << e.stackTrace();
    }
    // The call is in the record although it threw, which means it is written down before the
    // failure is raised.
    EXPECT_EQ(bridge.calls(), std::vector<std::string>{"android.os.Vibrator.vibrate(40)"});
    // Another method on the same object still works, so a failure is tied to the name it was armed
    // for.
    EXPECT_NO_THROW(vibrator->call("cancel", {}));

    // failOn also accepts the name of a static field and, further down, of a class.
    bridge.failOn("currentActivity");
    EXPECT_THROW(bridge.findClass(kHostPlayerClass)->getStaticField("currentActivity"), BridgeError);
    bridge.failOn(std::string(kHostPlayerClass));
    EXPECT_THROW(bridge.findClass(kHostPlayerClass), BridgeError);
}

TEST(RecordingBridge, DescribesThePhoneItStandsFor) {
    // 26 is the first level with VibrationEffect, so the list has one level below that border, the
    // border itself and one above.
    for (int api : {24, 26, 30}) {
        RecordingBridge bridge(api);
        std::string os = bridge.operatingSystem();
        auto dash = os.find('-');
        ASSERT_NE(dash, std::string::npos) << os;
        // stoi stops at the first character that is not a digit, so the third character may be
        // whatever follows a level of two digits.
        EXPECT_EQ(std::stoi(os.substr(dash + 1, 3)), api) << os;
        EXPECT_EQ(bridge.findClass("android.os.Build$VERSION")->getStaticField("SDK_INT").as<std::int32_t>(),
                  api);
        EXPECT_EQ(bridge.findClass(kVibrationEffectClass) != nullptr, api >= 26);
        EXPECT_EQ(vibratorOf(bridge)->call("hasAmplitudeControl", {}).as<bool>(), api >= 26);
    }
    RecordingBridge noVibrator;
    noVibrator.setVibratorPresent(false);
    // A phone without a vibrator gives a null object here and not an error, so callers have to
    // check before they call it.
    EXPECT_EQ(vibratorOf(noVibrator), nullptr);
    EXPECT_EQ(noVibrator.findClass("android.os.Nothing"), nullptr);
    // The default vibration is recorded even though the vibrator was declared absent.
    noVibrator.vibrateDefault();
    EXPECT_EQ(noVibrator.calls().back(), "vibrateDefault()");
}

TEST(BridgeValue, KeepsIntegerWidthsAndReadsBack) {
    struct Case {
        BridgeValue value;
        std::string_view type;
        std::string text;
    };
    // The rows pin down which type each C++ value turns into. A null object counts as none, a
    // plain 20 stays an int beside the long of the same value, and a string literal must become a
    // string although a pointer would also convert to bool.
    const Case cases[] = {
        {{}, "none", "null"},
        {std::shared_ptr<BridgeObject>(), "none", "null"},
        {true, "boolean", "true"},
        {20, "int", "20"},
        {std::int64_t{20}, "long", "20"},
        {0.25, "double", "0.25"},
        {"vib\"rator", "string", "\"vib\\\"rator\""},
        {Longs{0, 20}, "long[]", "[0, 20]"},
        {Ints{}, "int[]", "[]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.typeName(), c.type) << c.text;
        EXPECT_EQ(c.value.describe(), c.text);
    }
    EXPECT_EQ(callSignature("createWaveform", {Longs{}, Ints{}, -1}), "createWaveform(long[], int[], int)");
    // Reading does not widen: an int asked for as a long throws, although the value would fit.
    EXPECT_THROW(BridgeValue(20).as<std::int64_t>(), BridgeError);
    EXPECT_THROW(BridgeValue("x").object(), BridgeError);
    // An empty value reads as a null object, while a value of another type, such as the string
    // above, throws.
    EXPECT_EQ(BridgeValue().object(), nullptr);
}

}  // namespace
}  // namespace gg
