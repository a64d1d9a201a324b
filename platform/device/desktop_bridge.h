// The bridge on the desktop. It offers the host player class, whose "currentActivity" answers
// getSystemService("vibrator") with none: there is no vibrator service, and "android.os.VibrationEffect"
// is absent. Given a rumble device, it offers a vibrator that plays on it, and the effect class.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/device/platform_bridge.h"
#include "platform/device/rumble_device.h"

namespace gg {

class DesktopBridge : public PlatformBridge {
public:
    explicit DesktopBridge(std::shared_ptr<RumbleDevice> rumble = nullptr);
    ~DesktopBridge() override;

    std::shared_ptr<BridgeClass> findClass(std::string_view fullName) override;
    // A rumble of kDefaultVibrationMs at full strength, when there is a rumble device.
    void vibrateDefault() override;

    // Moves waveforms on by real (unscaled) time; the runtime calls it once per frame.
    void advance(double seconds);

    static constexpr std::int64_t kDefaultVibrationMs = 400;

    struct Player;

private:
    std::shared_ptr<Player> player_;
    std::shared_ptr<BridgeClass> hostPlayer_;
    std::shared_ptr<BridgeClass> vibrationEffect_;
};

}  // namespace gg
