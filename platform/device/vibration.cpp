/*
 * Builds vibrations from the platform's call forms and turns calls given by name into them. Both
 * call readers form a signature from the method name and argument types, and that text picks the
 * overload. The three builders check their arguments before they return a Vibration, so bad input
 * throws and no partial result gets out. An effect made by callVibrationEffectStatic travels as an
 * object and is unpacked again by readVibratorCall.
 */
#include "platform/device/vibration.h"

#include <memory>

namespace gg {

namespace {
[[noreturn]] void invalid(std::string_view call, const std::string& why, std::string_view where) {
    throw BridgeError("invalid argument to " + std::string(call) + ": " + why,
                      "    at " + std::string(call) + "\n    at " + std::string(where));
}

// Resolves -1 to the default strength before the range check, which would otherwise reject it.
// Zero depends on the caller: a waveform step may be silent, while a one-shot may not, so 0 passes
// with zeroAllowed and throws without it.
int checkedAmplitude(std::int32_t a, bool zeroAllowed, std::string_view call, std::string_view where) {
    if (a == -1) return kDefaultAmplitude;
    if (a < (zeroAllowed ? 0 : 1) || a > 255)
        invalid(call,
                "amplitude " + std::to_string(a) + " is outside " + (zeroAllowed ? "0" : "1") +
                    "..255 and not -1",
                where);
    return a;
}

void checkTimings(const std::vector<std::int64_t>& timings, std::int32_t repeat, std::string_view call,
                  std::string_view where) {
    // Must come first: with no timings, the size() - 1 in the repeat message below would wrap
    // around to a huge number.
    if (timings.empty()) invalid(call, "the timings are empty", where);
    for (std::size_t i = 0; i < timings.size(); ++i)
        if (timings[i] < 0)
            invalid(call, "timing " + std::to_string(i) + " is negative (" + std::to_string(timings[i]) + ")",
                    where);
    // The size is cast to a signed type so that a repeat of -1 compares as a negative number. With
    // three timings, -1, 0, 1 and 2 pass, while -2 and 3 throw.
    if (repeat < -1 || repeat >= static_cast<std::int32_t>(timings.size()))
        invalid(call,
                "repeat index " + std::to_string(repeat) + " is outside -1.." +
                    std::to_string(timings.size() - 1),
                where);
}
}  // namespace

Vibration oneShotVibration(std::int64_t ms, std::int32_t amplitude, std::string_view where) {
    constexpr std::string_view call = "android.os.VibrationEffect.createOneShot(long, int)";
    if (ms <= 0) invalid(call, "duration " + std::to_string(ms) + " is not positive", where);
    return Vibration{{{ms, checkedAmplitude(amplitude, false, call, where)}}, -1};
}

Vibration waveformVibration(const std::vector<std::int64_t>& timings,
                            const std::vector<std::int32_t>& amplitudes, std::int32_t repeat,
                            std::string_view where) {
    constexpr std::string_view call = "android.os.VibrationEffect.createWaveform(long[], int[], int)";
    checkTimings(timings, repeat, call, where);
    // The loop below indexes both arrays with one counter, so unequal lengths have to stop here.
    if (amplitudes.size() != timings.size())
        invalid(call,
                std::to_string(timings.size()) + " timings but " + std::to_string(amplitudes.size()) +
                    " amplitudes",
                where);
    Vibration v{{}, repeat};
    for (std::size_t i = 0; i < timings.size(); ++i)
        v.steps.push_back({timings[i], checkedAmplitude(amplitudes[i], true, call, where)});
    return v;
}

Vibration patternVibration(const std::vector<std::int64_t>& timings, std::int32_t repeat,
                           std::string_view where) {
    checkTimings(timings, repeat, "vibration pattern (long[], int)", where);
    Vibration v{{}, repeat};
    // Even positions are pauses and odd ones are pulses. Timings {100, 200, 50} become 100 ms at
    // 0, 200 ms at 255 and 50 ms at 0. The repeat index counts pauses as well, so 1 here repeats
    // from the pulse.
    for (std::size_t i = 0; i < timings.size(); ++i)
        v.steps.push_back({timings[i], i % 2 ? kDefaultAmplitude : 0});
    return v;
}

// Every call ends in an exception, since the effect only carries data; vibration() is how
// readVibratorCall reads it.
BridgeValue VibrationEffectObject::call(std::string_view method, std::vector<BridgeValue> args) {
    throw noSuchMember(kVibrationEffectClass, callSignature(method, args), "vibration effect");
}

std::string VibrationEffectObject::describe() const {
    return std::string(kVibrationEffectClass) + "{" + arguments_ + "}";
}

BridgeValue callVibrationEffectStatic(std::string_view method, const std::vector<BridgeValue>& args,
                                      std::string_view where) {
    // The argument types are part of this text, so a matching branch knows how many arguments
    // there are and which type to read from each.
    std::string sig = callSignature(method, args);
    Vibration v;
    if (sig == "createOneShot(long, int)") {
        v = oneShotVibration(args[0].as<std::int64_t>(), args[1].as<std::int32_t>(), where);
    } else if (sig == "createWaveform(long[], int[], int)") {
        v = waveformVibration(args[0].as<std::vector<std::int64_t>>(),
                              args[1].as<std::vector<std::int32_t>>(), args[2].as<std::int32_t>(), where);
    } else if (sig == "createWaveform(long[], int)") {
        v = patternVibration(args[0].as<std::vector<std::int64_t>>(), args[1].as<std::int32_t>(), where);
    } else {
        throw noSuchMember(kVibrationEffectClass, sig, where);
    }
    // The argument text is kept beside the steps because describe() prints the original arguments,
    // which the steps no longer show.
    return std::make_shared<VibrationEffectObject>(std::move(v), describeArgs(args));
}

VibratorCommand readVibratorCall(std::string_view method, const std::vector<BridgeValue>& args,
                                 std::string_view where) {
    std::string sig = callSignature(method, args);
    VibratorCommand c;
    if (sig == "vibrate(long)") {
        // The -1 selects the default strength, so vibrate(20) gives one step of 20 ms at 255 that
        // plays once.
        c.vibration = oneShotVibration(args[0].as<std::int64_t>(), -1, where);
    } else if (sig == "vibrate(long[], int)") {
        c.vibration =
            patternVibration(args[0].as<std::vector<std::int64_t>>(), args[1].as<std::int32_t>(), where);
    } else if (sig == "vibrate(object)") {
        // The signature says only that the argument is an object, so its real class is tested
        // here; another kind of object gives null and throws.
        auto effect = std::dynamic_pointer_cast<VibrationEffectObject>(args[0].object());
        if (!effect)
            throw BridgeError(
                "vibrate(object) needs an " + std::string(kVibrationEffectClass) + ", not " +
                    args[0].describe(),
                "    at " + std::string(kVibratorClass) + ".vibrate(object)\n    at " + std::string(where));
        // Copies the steps, so the command does not depend on the effect object staying alive.
        c.vibration = effect->vibration();
        c.withEffect = true;
    } else if (sig == "cancel()") {
        // Only the kind changes here and in the two queries below; their vibration stays empty and
        // must not be played.
        c.kind = VibratorCommand::Kind::Cancel;
    } else if (sig == "hasVibrator()") {
        c.kind = VibratorCommand::Kind::HasVibrator;
    } else if (sig == "hasAmplitudeControl()") {
        c.kind = VibratorCommand::Kind::HasAmplitudeControl;
    } else {
        throw noSuchMember(kVibratorClass, sig, where);
    }
    return c;
}

}  // namespace gg
