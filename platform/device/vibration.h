// The phone's vibrator service as a model the stand-in bridges share: a vibration is a list of steps
// (a duration and a strength) with the step it repeats from, built by the platform's rules, and the
// vibrator's methods are read from their names and argument types.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/platform_bridge.h"

namespace gg {

inline constexpr std::string_view kVibratorClass = "android.os.Vibrator";
// The strength the platform uses where none is given.
inline constexpr int kDefaultAmplitude = 255;

struct VibrationStep {
    std::int64_t ms = 0;
    int amplitude = 0;  // 0 is off, 1..255
    bool operator==(const VibrationStep&) const = default;
};

struct Vibration {
    std::vector<VibrationStep> steps;
    int repeatFrom = -1;  // -1: play once
    bool operator==(const Vibration&) const = default;
};

// The platform's rules; breaking one throws BridgeError naming the call (`where`).
// One step; the duration must be positive, the amplitude 1..255 or -1 for the default.
Vibration oneShotVibration(std::int64_t ms, std::int32_t amplitude, std::string_view where);
// Steps of timings[i] at amplitudes[i] (0..255 or -1); the arrays have the same non-zero length and no
// negative timing; repeat is -1 or an index into them.
Vibration waveformVibration(const std::vector<std::int64_t>& timings,
                            const std::vector<std::int32_t>& amplitudes, std::int32_t repeat,
                            std::string_view where);
// Alternating off and on durations, starting with off; the "on" steps play at the default strength.
Vibration patternVibration(const std::vector<std::int64_t>& timings, std::int32_t repeat,
                           std::string_view where);

// A vibration effect object as "android.os.VibrationEffect" hands it out; it has no methods.
class VibrationEffectObject : public BridgeObject {
public:
    VibrationEffectObject(Vibration vibration, std::string arguments)
        : vibration_(std::move(vibration)), arguments_(std::move(arguments)) {}
    const Vibration& vibration() const { return vibration_; }
    BridgeValue call(std::string_view method, std::vector<BridgeValue> args) override;
    // android.os.VibrationEffect{20, 255}: the arguments it was made from.
    std::string describe() const override;

private:
    Vibration vibration_;
    std::string arguments_;
};

// The static methods of "android.os.VibrationEffect": createOneShot(long, int),
// createWaveform(long[], int[], int) and createWaveform(long[], int), each giving an effect object.
BridgeValue callVibrationEffectStatic(std::string_view method, const std::vector<BridgeValue>& args,
                                      std::string_view where);

// What a call on the vibrator service asks for.
struct VibratorCommand {
    enum class Kind { Play, Cancel, HasVibrator, HasAmplitudeControl };
    Kind kind = Kind::Play;
    Vibration vibration;      // for Play
    bool withEffect = false;  // vibrate(effect), which exists from API level 26 on
};

// Reads "vibrate"(long), "vibrate"(long[], int), "vibrate"(effect), "cancel"(), "hasVibrator"() and
// "hasAmplitudeControl"(); any other method or overload throws BridgeError.
VibratorCommand readVibratorCall(std::string_view method, const std::vector<BridgeValue>& args,
                                 std::string_view where);

}  // namespace gg
