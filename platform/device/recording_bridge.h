// A bridge that behaves like a phone with a vibrator, at a chosen API level, and records every class
// lookup, static field read and call with its arguments as a readable line, for tests. It can be told
// to fail on a given method, field or class to test the callers' failure paths.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/device/platform_bridge.h"

namespace gg {

class RecordingBridge : public PlatformBridge {
public:
    // "android.os.VibrationEffect" and vibrate(effect) exist from API level 26 on, as on a phone.
    explicit RecordingBridge(int apiLevel = 30);

    // Recorded as "findClass(<name>)". Offers the host player class, "android.os.VibrationEffect" and
    // "android.os.Build$VERSION" (static "SDK_INT").
    std::shared_ptr<BridgeClass> findClass(std::string_view fullName) override;
    // Recorded as "vibrateDefault()".
    void vibrateDefault() override;

    int apiLevel() const;
    // An operating-system description in which the first "-" is followed by the API level.
    std::string operatingSystem() const;
    // false: getSystemService("vibrator") answers none, as on a phone without a vibrator.
    void setVibratorPresent(bool present);

    // The lines so far, e.g. "com.glittergallop.engine.HostPlayer.currentActivity",
    // "android.app.Activity.getSystemService(\"vibrator\")", "android.os.VibrationEffect.createOneShot(20,
    // 255)", "android.os.Vibrator.vibrate(android.os.VibrationEffect{20, 255})".
    const std::vector<std::string>& calls() const;
    void clearCalls();

    // Every later call of the method, read of the field or lookup of the class of this name is
    // recorded and then throws BridgeError with the message.
    void failOn(std::string name, std::string message = {});

    struct Journal;

private:
    std::shared_ptr<Journal> journal_;
};

}  // namespace gg
