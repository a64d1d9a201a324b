// AndroidTaptic: the haptics service's side of the phone's vibrator, reached through the World's bridge
// to platform objects. It holds the durations, strengths and waveforms of the haptic types and makes
// the vibrator calls the API level allows: effects from level 26 on, plain vibrations and off/on
// patterns below it. The platform objects are looked up once, at first use, and kept for the game.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "game/services/haptic_types.h"

namespace gg {
class BridgeClass;
class BridgeObject;
}  // namespace gg

namespace gallop {

// A platform object that was needed is missing; carries a stack trace for the log.
class HapticNullReference : public std::runtime_error {
public:
    HapticNullReference(const std::string& message, std::string stackTrace)
        : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
    const std::string& stackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

// The platform objects could not be reached when the class was first used. Like a failed class
// initialisation, every later use fails the same way.
class HapticSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidTaptic {
public:
    // Tuning values; the waveforms below are built from them when the class is first used.
    struct Shared {
        std::int64_t LightDuration = 20;
        std::int64_t MediumDuration = 40;
        std::int64_t HeavyDuration = 80;
        std::int32_t LightAmplitude = 40;
        std::int32_t MediumAmplitude = 120;
        std::int32_t HeavyAmplitude = 255;
        std::vector<std::int64_t> _successPattern;
        std::vector<std::int32_t> _successPatternAmplitude;
        std::vector<std::int64_t> _warningPattern;
        std::vector<std::int32_t> _warningPatternAmplitude;
        std::vector<std::int64_t> _failurePattern;
        std::vector<std::int32_t> _failurePatternAmplitude;
        int _sdkVersion = -1;
        std::shared_ptr<BridgeClass> HostPlayerClass;
        std::shared_ptr<BridgeObject> CurrentActivity;
        std::shared_ptr<BridgeObject> AndroidVibrator;
        std::shared_ptr<BridgeClass> VibrationEffectClass;
        std::shared_ptr<BridgeObject> VibrationEffect;
        bool _initialized = false;
        std::optional<std::string> _setupFailure;  // the message of a failed first use
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

    // Plays the type's vibration; a value outside the enumeration plays nothing.
    static void Haptic(HapticTypes type);
    // A plain vibration of that length.
    static void AndroidVibrate(std::int64_t milliseconds);
    // A one-shot with a strength; below API level 26, or without the effect objects, a plain vibration.
    static void AndroidVibrate(std::int64_t milliseconds, std::int32_t amplitude);
    // Waveforms; `repeat` is the index to repeat from, -1 plays once. They never fall back.
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern,
                               const std::vector<std::int32_t>& amplitudes, std::int32_t repeat);
    // "cancel" on the vibrator; throws HapticNullReference when there is no vibrator service.
    static void AndroidCancelVibrations();
    static void Vibrate();  // AndroidVibrate(MediumDuration)
    static void Vib();      // the device's default vibration
    // The API level from the operating-system text: the number in the three characters after its
    // first "-". Cached once read; throws std::runtime_error naming the text when there is none.
    static int AndroidSDKVersion();
    // Looks up "android.os.VibrationEffect" if it is not held yet (it stays missing below level 26).
    static void VibrationEffectClassInitialization();

    // Reads the API level out of an operating-system text, as AndroidSDKVersion does.
    static int ParseSdkVersion(const std::string& operatingSystem);

private:
    static void EnsureInitialized();
};

}  // namespace gallop
