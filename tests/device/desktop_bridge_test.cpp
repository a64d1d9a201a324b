#include "platform/device/desktop_bridge.h"

#include <gtest/gtest.h>

#include "platform/device/vibration.h"

namespace gg {
namespace {

using Longs = std::vector<std::int64_t>;
using Ints = std::vector<std::int32_t>;

// Notes a play as "play", the milliseconds and the strength, so "play 40 255" is 40 ms at full
// strength.
class FakeRumble : public RumbleDevice {
public:
    void play(std::int64_t durationMs, int amplitude) override {
        events.push_back("play " + std::to_string(durationMs) + " " + std::to_string(amplitude));
    }
    void stop() override { events.push_back("stop"); }
    // Hands over the events and leaves the list empty, so each check sees just what happened since
    // the one before.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

BridgeValue activityOf(PlatformBridge& bridge) {
    auto host = bridge.findClass(kHostPlayerClass);
    EXPECT_TRUE(host);
    return host->getStaticField("currentActivity");
}

TEST(DesktopBridge, WithoutARumbleDeviceThereIsNoVibratorService) {
    DesktopBridge bridge;
    BridgeValue activity = activityOf(bridge);
    ASSERT_TRUE(activity.object());
    // A missing service is reported as an empty value, which callers can test for, and not as an
    // error.
    EXPECT_TRUE(activity.object()->call("getSystemService", {"vibrator"}).isNone());
    EXPECT_EQ(bridge.findClass(kVibrationEffectClass), nullptr);
    EXPECT_EQ(bridge.findClass("android.os.Build"), nullptr);
    // The field name is misspelt on purpose: an unknown field must throw instead of giving an
    // empty value.
    EXPECT_THROW(bridge.findClass(kHostPlayerClass)->getStaticField("currentActivty"), BridgeError);
    EXPECT_THROW(activity.object()->call("getSystemService", {7}), BridgeError);
    // With no device these two calls have nothing to drive. The test passes if neither throws.
    bridge.vibrateDefault();
    bridge.advance(1.0);
}

class DesktopRumbleTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeRumble> rumble = std::make_shared<FakeRumble>();
    // The bridge is built from the rumble and the vibrator is fetched through the bridge, so these
    // members must keep their order.
    DesktopBridge bridge{rumble};
    std::shared_ptr<BridgeObject> vibrator =
        activityOf(bridge).object()->call("getSystemService", {"vibrator"}).object();
    std::shared_ptr<BridgeClass> effects = bridge.findClass(kVibrationEffectClass);
};

TEST_F(DesktopRumbleTest, OneShotsPlayAtOnce) {
    ASSERT_TRUE(vibrator);
    ASSERT_TRUE(effects);
    // The duration must be a 64-bit integer; a plain int is refused, as the last test shows. With
    // no strength given, 255 is used.
    vibrator->call("vibrate", {std::int64_t{40}});
    EXPECT_EQ(rumble->take(), Events{"play 40 255"});
    // 50 ms is past the end of the 40 ms shot, so the next vibration starts without a "stop"
    // before it.
    bridge.advance(0.05);
    vibrator->call("vibrate", {effects->callStatic("createOneShot", {std::int64_t{80}, 120})});
    EXPECT_EQ(rumble->take(), Events{"play 80 120"});
    // A new vibration while one plays replaces it.
    vibrator->call("vibrate", {effects->callStatic("createOneShot", {std::int64_t{20}, -1})});
    EXPECT_EQ(rumble->take(), (Events{"stop", "play 20 255"}));
    vibrator->call("cancel", {});
    EXPECT_EQ(rumble->take(), Events{"stop"});
    bridge.vibrateDefault();
    EXPECT_EQ(rumble->take(), Events{"play 400 255"});
}

TEST_F(DesktopRumbleTest, WaveformsPlayTheirOnStepsAsTimePasses) {
    // Success: nothing for 0 ms, 20 ms at 40, 20 ms off, 80 ms at 255.
    vibrator->call("vibrate",
                   {effects->callStatic("createWaveform", {Longs{0, 20, 20, 80}, Ints{0, 40, 0, 255}, -1})});
    EXPECT_EQ(rumble->take(), Events{"play 20 40"});
    // The first pulse lasts from 0 to 20 ms and the second starts at 40 ms. The clock goes to 19,
    // 39 and then 40 ms, so the second play appears only with the last millisecond.
    bridge.advance(0.019);
    EXPECT_TRUE(rumble->take().empty());
    bridge.advance(0.020);
    EXPECT_TRUE(rumble->take().empty());
    bridge.advance(0.001);
    EXPECT_EQ(rumble->take(), Events{"play 80 255"});
    // No "stop" follows when a pulse runs out: the device was given the length with the play and
    // ends it itself.
    bridge.advance(1.0);
    EXPECT_TRUE(rumble->take().empty());

    // Without strengths the pattern alternates off and on; one long frame plays every step it covers.
    vibrator->call("vibrate", {Longs{10, 30, 10, 30}, -1});
    bridge.advance(1.0);
    EXPECT_EQ(rumble->take(), (Events{"play 30 255", "play 30 255"}));

    vibrator->call("vibrate", {effects->callStatic("createWaveform", {Longs{5, 15}, -1})});
    bridge.advance(0.005);
    EXPECT_EQ(rumble->take(), Events{"play 15 255"});
}

TEST_F(DesktopRumbleTest, RepeatingWaveformsLoopUntilCancelled) {
    vibrator->call("vibrate", {Longs{50, 10, 20}, 1});  // 50 off, then (10 on, 20 off) again and again
    bridge.advance(0.050);
    // The loop is 30 ms long and the clock now stands at 150 ms. The next pulse would start at 170
    // ms, so there are four.
    bridge.advance(0.100);  // on at 50, 80, 110, 140
    EXPECT_EQ(rumble->take(), (Events{"play 10 255", "play 10 255", "play 10 255", "play 10 255"}));
    vibrator->call("cancel", {});
    bridge.advance(1.0);
    EXPECT_EQ(rumble->take(), Events{"stop"});

    // A repeating part with no length ends rather than spinning.
    vibrator->call("vibrate", {Longs{10, 0, 0}, 1});
    bridge.advance(1.0);
    EXPECT_TRUE(rumble->take().empty());
    // The ended pattern no longer counts as playing, so the new shot is not preceded by a "stop".
    vibrator->call("vibrate", {std::int64_t{5}});
    EXPECT_EQ(rumble->take(), Events{"play 5 255"});
}

TEST_F(DesktopRumbleTest, RejectsWhatThePhoneWould) {
    // Refused in turn are a plain int as duration, an object that is no effect, a strength of 0
    // and a waveform with no steps. None of them may reach the device.
    EXPECT_THROW(vibrator->call("vibrate", {20}), BridgeError);
    EXPECT_THROW(vibrator->call("vibrate", {activityOf(bridge)}), BridgeError);
    EXPECT_THROW(effects->callStatic("createOneShot", {std::int64_t{20}, 0}), BridgeError);
    EXPECT_THROW(effects->callStatic("createWaveform", {Longs{}, -1}), BridgeError);
    EXPECT_TRUE(rumble->take().empty());
    EXPECT_TRUE(activityOf(bridge).object()->call("getSystemService", {"audio"}).isNone());
}

}  // namespace
}  // namespace gg
