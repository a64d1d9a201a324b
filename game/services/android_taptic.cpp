/*
 * Plays haptic types by calling the platform's vibrator object over the bridge. Haptic picks a
 * duration or a prepared waveform and passes it to an AndroidVibrate overload, which reads the API
 * level and either builds an effect object or sends the plain times. EnsureInitialized has to run
 * before the waveforms or platform objects are used, so the methods using them call it first, and
 * nested calls then cost only two checks. This state lives in shared(), so another World does its
 * own setup.
 */
#include "game/services/android_taptic.h"

#include <cctype>
#include <charconv>

#include "game/framework/game_namespace.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device_services.h"
#include "platform/device/platform_bridge.h"

namespace gallop {

namespace {
PlatformBridge& bridge() {
    return DeviceServices::of(World::current()).bridge();
}
}  // namespace

// Runs once per game, as a class initialiser would: a failure is kept and raised again on every
// later use, so the platform is not asked twice.
void AndroidTaptic::EnsureInitialized() {
    // Tested before _initialized, which is already true after a failed setup; in the other order
    // later calls would go on without the platform objects.
    if (shared()._setupFailure) throw HapticSetupError(*shared()._setupFailure);
    if (shared()._initialized) return;
    shared()._initialized = true;
    shared()._sdkVersion = -1;
    // Times alternate between pause and vibration, starting with a pause of 0, and the amplitude
    // at the same index belongs to that time. With the default values this is 20 ms at 40, 20 ms
    // of silence, then 80 ms at 255.
    shared()._successPattern = {0, shared().LightDuration, shared().LightDuration, shared().HeavyDuration};
    shared()._successPatternAmplitude = {0, shared().LightAmplitude, 0, shared().HeavyAmplitude};
    shared()._warningPattern = {0, shared().HeavyDuration, shared().LightDuration, shared().MediumDuration};
    shared()._warningPatternAmplitude = {0, shared().HeavyAmplitude, 0, shared().MediumAmplitude};
    // By default four pulses of 40, 40, 80 and 20 ms with 20 ms gaps, 240 ms in all. Times and
    // amplitudes need the same count, as createWaveform pairs them by index.
    shared()._failurePattern = {0,
                                shared().MediumDuration,
                                shared().LightDuration,
                                shared().MediumDuration,
                                shared().LightDuration,
                                shared().HeavyDuration,
                                shared().LightDuration,
                                shared().LightDuration};
    shared()._failurePatternAmplitude = {0, shared().MediumAmplitude, 0, shared().MediumAmplitude,
                                         0, shared().HeavyAmplitude,  0, shared().LightAmplitude};
    try {
        // Each lookup needs the one before it. A missing class or activity throws into the catch
        // below and is stored as the setup failure.
        shared().HostPlayerClass = bridge().findClass(kHostPlayerClass);
        if (!shared().HostPlayerClass)
            throw std::runtime_error("the platform has no class " + std::string(kHostPlayerClass));
        shared().CurrentActivity = shared().HostPlayerClass->getStaticField("currentActivity").object();
        if (!shared().CurrentActivity)
            throw std::runtime_error(std::string(kHostPlayerClass) +
                                     ".currentActivity is none (no running activity)");
        // An empty result is no setup failure: the vibrate methods test for it and stay silent,
        // while AndroidCancelVibrations throws.
        shared().AndroidVibrator = shared().CurrentActivity->call("getSystemService", {"vibrator"}).object();
    } catch (const std::exception& e) {
        shared()._setupFailure =
            std::string("AndroidTaptic: the platform objects cannot be reached: ") + e.what();
        throw HapticSetupError(*shared()._setupFailure);
    }
}

void AndroidTaptic::Haptic(HapticTypes type) {
    EnsureInitialized();
    // Only HapticNullReference is logged here; a HapticSetupError, or the error for an unreadable
    // API level, reaches the caller.
    try {
        switch (type) {
            case HapticTypes::Selection:
            case HapticTypes::LightImpact:
                AndroidVibrate(shared().LightDuration, shared().LightAmplitude);
                break;
            case HapticTypes::MediumImpact:
                AndroidVibrate(shared().MediumDuration, shared().MediumAmplitude);
                break;
            case HapticTypes::HeavyImpact:
                AndroidVibrate(shared().HeavyDuration, shared().HeavyAmplitude);
                break;
            case HapticTypes::Success:
                AndroidVibrate(shared()._successPattern, shared()._successPatternAmplitude, -1);
                break;
            case HapticTypes::Warning:
                AndroidVibrate(shared()._warningPattern, shared()._warningPatternAmplitude, -1);
                break;
            case HapticTypes::Failure:
                AndroidVibrate(shared()._failurePattern, shared()._failurePatternAmplitude, -1);
                break;
        }
    } catch (const HapticNullReference& e) {
        Log::info(e.stackTrace());
    }
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds) {
    EnsureInitialized();
    if (!shared().AndroidVibrator) return;
    shared().AndroidVibrator->call("vibrate", {milliseconds});
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds, std::int32_t amplitude) {
    EnsureInitialized();
    // Each fallback in this method drops the amplitude: at level 25 a call with 80 and 255 becomes
    // a plain 80 ms vibration.
    if (AndroidSDKVersion() <= 25) return AndroidVibrate(milliseconds);
    VibrationEffectClassInitialization();
    if (!shared().VibrationEffectClass) return AndroidVibrate(milliseconds);
    shared().VibrationEffect =
        shared().VibrationEffectClass->callStatic("createOneShot", {milliseconds, amplitude}).object();
    if (!shared().VibrationEffect || !shared().AndroidVibrator) return AndroidVibrate(milliseconds);
    shared().AndroidVibrator->call("vibrate", {shared().VibrationEffect});
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    EnsureInitialized();
    if (AndroidSDKVersion() < 26) {
        if (shared().AndroidVibrator) shared().AndroidVibrator->call("vibrate", {pattern, repeat});
        return;
    }
    VibrationEffectClassInitialization();
    if (!shared().VibrationEffectClass) return;
    shared().VibrationEffect =
        shared().VibrationEffectClass->callStatic("createWaveform", {pattern, repeat}).object();
    if (!shared().VibrationEffect) return;
    if (shared().AndroidVibrator) shared().AndroidVibrator->call("vibrate", {shared().VibrationEffect});
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern,
                                   const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
    EnsureInitialized();
    // Below level 26 the strengths cannot be passed: the service reads the pattern as off/on times.
    if (AndroidSDKVersion() < 26) {
        // The rhythm survives without the amplitudes: by default the warning pattern still gives
        // 80 ms on, 20 ms off, 40 ms on.
        if (shared().AndroidVibrator) shared().AndroidVibrator->call("vibrate", {pattern, repeat});
        return;
    }
    VibrationEffectClassInitialization();
    if (!shared().VibrationEffectClass) return;
    shared().VibrationEffect =
        shared().VibrationEffectClass->callStatic("createWaveform", {pattern, amplitudes, repeat}).object();
    if (!shared().VibrationEffect) return;
    if (shared().AndroidVibrator) shared().AndroidVibrator->call("vibrate", {shared().VibrationEffect});
}

void AndroidTaptic::AndroidCancelVibrations() {
    EnsureInitialized();
    if (!shared().AndroidVibrator)
        throw HapticNullReference("AndroidTaptic.AndroidCancelVibrations: there is no vibrator service",
                                  "  at gg::AndroidTaptic::AndroidCancelVibrations()");
    shared().AndroidVibrator->call("cancel", {});
}

void AndroidTaptic::Vibrate() {
    // MediumDuration has its value from its initialiser, so it can be read before AndroidVibrate
    // runs the setup.
    AndroidVibrate(shared().MediumDuration);
}

void AndroidTaptic::Vib() {
    // The default vibration uses none of the objects the setup looks up, yet a stored setup
    // failure makes this throw too.
    EnsureInitialized();
    bridge().vibrateDefault();
}

int AndroidTaptic::AndroidSDKVersion() {
    EnsureInitialized();
    // -1 means not read yet. When parsing throws, the field stays -1 and the next call parses
    // again.
    if (shared()._sdkVersion == -1)
        shared()._sdkVersion = ParseSdkVersion(World::current().device().operatingSystem);
    return shared()._sdkVersion;
}

// Up to three characters after the first "-", blanks around the number allowed: "API-26 (x)" is 26.
int AndroidTaptic::ParseSdkVersion(const std::string& operatingSystem) {
    const std::size_t dash = operatingSystem.find('-');
    if (dash == std::string::npos)
        throw std::runtime_error("AndroidTaptic: the operating-system text \"" + operatingSystem +
                                 "\" has no \"-\" followed by the API level");
    // The start is never out of range: with the dash as last character it equals the length, and
    // the empty view leads to the throw below.
    std::string_view digits = std::string_view(operatingSystem).substr(dash + 1, 3);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.remove_suffix(1);
    // from_chars accepts no leading plus sign, so one is removed here.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number has to fill the whole view: "API-7.1" stops at the point and throws instead of
    // giving 7.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error("AndroidTaptic: the operating-system text \"" + operatingSystem +
                                 "\" has no API level after its first \"-\"");
    return level;
}

void AndroidTaptic::VibrationEffectClassInitialization() {
    EnsureInitialized();
    // Only a found class is kept, so while it is missing each call looks it up again.
    if (!shared().VibrationEffectClass)
        shared().VibrationEffectClass = bridge().findClass(kVibrationEffectClass);
}

}  // namespace gallop
