/*
 * Turns a haptic type, or a bare duration or pattern, into a call on Android's vibrator service.
 * The state is static and shared: setup builds the waveforms and fetches the platform objects, and
 * the calls that vibrate or cancel run it first. Calls with a strength or a pattern then compare
 * the API level with 26: from there on they build an effect object through the bridge and hand it
 * to the vibrator, below it they pass bare times.
 */
#include "game/services/android_taptic.h"

#include <cctype>
#include <charconv>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device_services.h"
#include "platform/device/platform_bridge.h"

namespace gg {

namespace {
// Asks the current World on every call and caches nothing, so a change of World is followed here,
// while the platform objects already fetched stay until ResetStatics.
PlatformBridge& bridge() {
    return DeviceServices::of(World::current()).bridge();
}
}  // namespace

// Runs once per process, as a class initialiser would: a failure is kept and raised again on every
// later use, so the platform is not asked twice.
void AndroidTaptic::EnsureInitialized() {
    // Must come before the _initialized test: that flag is already true after a failed setup, so
    // in the other order later calls would carry on with missing platform objects.
    if (_setupFailure) throw HapticSetupError(*_setupFailure);
    if (_initialized) return;
    _initialized = true;
    _sdkVersion = -1;
    // Times alternate off and on, beginning with a wait of 0: success is on 20 ms, off 20, on 80
    // with the default values. The values are copied here, so changing a tuning value after the
    // first use alters the one-shots but not these waveforms.
    _successPattern = {0, LightDuration, LightDuration, HeavyDuration};
    _successPatternAmplitude = {0, LightAmplitude, 0, HeavyAmplitude};
    _warningPattern = {0, HeavyDuration, LightDuration, MediumDuration};
    _warningPatternAmplitude = {0, HeavyAmplitude, 0, MediumAmplitude};
    // With the defaults this gives pulses of 40, 40, 80 and 20 ms with 20 ms gaps, 240 ms in
    // total. The strengths pair with the times by index, and Android rejects a waveform whose two
    // arrays differ in length, so edit both together.
    _failurePattern = {0,
                       MediumDuration,
                       LightDuration,
                       MediumDuration,
                       LightDuration,
                       HeavyDuration,
                       LightDuration,
                       LightDuration};
    _failurePatternAmplitude = {0, MediumAmplitude, 0, MediumAmplitude, 0, HeavyAmplitude, 0, LightAmplitude};
    try {
        HostPlayerClass = bridge().findClass(kHostPlayerClass);
        if (!HostPlayerClass)
            throw std::runtime_error("the platform has no class " + std::string(kHostPlayerClass));
        CurrentActivity = HostPlayerClass->getStaticField("currentActivity").object();
        if (!CurrentActivity)
            throw std::runtime_error(std::string(kHostPlayerClass) +
                                     ".currentActivity is none (no running activity)");
        // A null vibrator is not a setup failure: the vibrate overloads then do nothing, while
        // AndroidCancelVibrations throws.
        AndroidVibrator = CurrentActivity->call("getSystemService", {"vibrator"}).object();
    } catch (const std::exception& e) {
        _setupFailure = std::string("AndroidTaptic: the platform objects cannot be reached: ") + e.what();
        throw HapticSetupError(*_setupFailure);
    }
}

void AndroidTaptic::Haptic(HapticTypes type) {
    // Outside the try, so a HapticSetupError reaches the caller. An unreadable API level does too,
    // since the catch below takes HapticNullReference alone.
    EnsureInitialized();
    try {
        switch (type) {
            case HapticTypes::Selection:
            case HapticTypes::LightImpact:
                AndroidVibrate(LightDuration, LightAmplitude);
                break;
            case HapticTypes::MediumImpact:
                AndroidVibrate(MediumDuration, MediumAmplitude);
                break;
            case HapticTypes::HeavyImpact:
                AndroidVibrate(HeavyDuration, HeavyAmplitude);
                break;
            case HapticTypes::Success:
                AndroidVibrate(_successPattern, _successPatternAmplitude, -1);
                break;
            case HapticTypes::Warning:
                AndroidVibrate(_warningPattern, _warningPatternAmplitude, -1);
                break;
            case HapticTypes::Failure:
                AndroidVibrate(_failurePattern, _failurePatternAmplitude, -1);
                break;
        }
    } catch (const HapticNullReference& e) {
        Log::info(e.stackTrace());
    }
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds) {
    EnsureInitialized();
    if (!AndroidVibrator) return;
    AndroidVibrator->call("vibrate", {milliseconds});
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds, std::int32_t amplitude) {
    EnsureInitialized();
    // The fallbacks in this overload keep the length and drop the strength: on level 25, (80, 255)
    // becomes a plain 80 ms vibration.
    if (AndroidSDKVersion() <= 25) return AndroidVibrate(milliseconds);
    VibrationEffectClassInitialization();
    if (!VibrationEffectClass) return AndroidVibrate(milliseconds);
    VibrationEffect = VibrationEffectClass->callStatic("createOneShot", {milliseconds, amplitude}).object();
    // With an effect but no vibrator the plain overload is still called, and it returns without
    // doing anything.
    if (!VibrationEffect || !AndroidVibrator) return AndroidVibrate(milliseconds);
    AndroidVibrator->call("vibrate", {VibrationEffect});
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    EnsureInitialized();
    // The service's older call takes the off/on times and the repeat index directly, so no effect
    // object is needed on this path.
    if (AndroidSDKVersion() < 26) {
        if (AndroidVibrator) AndroidVibrator->call("vibrate", {pattern, repeat});
        return;
    }
    VibrationEffectClassInitialization();
    if (!VibrationEffectClass) return;
    VibrationEffect = VibrationEffectClass->callStatic("createWaveform", {pattern, repeat}).object();
    if (!VibrationEffect) return;
    if (AndroidVibrator) AndroidVibrator->call("vibrate", {VibrationEffect});
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern,
                                   const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
    EnsureInitialized();
    // Below level 26 the strengths cannot be passed: the service reads the pattern as off/on times.
    if (AndroidSDKVersion() < 26) {
        // On level 25 the default warning plays as 80 ms on, 20 off, 40 on, its 255 and 120
        // strengths left out.
        if (AndroidVibrator) AndroidVibrator->call("vibrate", {pattern, repeat});
        return;
    }
    VibrationEffectClassInitialization();
    if (!VibrationEffectClass) return;
    VibrationEffect =
        VibrationEffectClass->callStatic("createWaveform", {pattern, amplitudes, repeat}).object();
    if (!VibrationEffect) return;
    if (AndroidVibrator) AndroidVibrator->call("vibrate", {VibrationEffect});
}

void AndroidTaptic::AndroidCancelVibrations() {
    EnsureInitialized();
    if (!AndroidVibrator)
        throw HapticNullReference("AndroidTaptic.AndroidCancelVibrations: there is no vibrator service",
                                  "  at gg::AndroidTaptic::AndroidCancelVibrations()");
    AndroidVibrator->call("cancel", {});
}

void AndroidTaptic::Vibrate() {
    AndroidVibrate(MediumDuration);
}

void AndroidTaptic::Vib() {
    EnsureInitialized();
    // Goes through the bridge, not the held vibrator, so it does not depend on that object being
    // present; a failed setup still stops it.
    bridge().vibrateDefault();
}

int AndroidTaptic::AndroidSDKVersion() {
    EnsureInitialized();
    // -1 means not read yet. When parsing throws, the value stays -1 and the next call parses the
    // text again, unlike a setup failure, which is kept.
    if (_sdkVersion == -1) _sdkVersion = ParseSdkVersion(World::current().device().operatingSystem);
    return _sdkVersion;
}

// Up to three characters after the first "-", blanks around the number allowed: "API-26 (x)" is 26.
int AndroidTaptic::ParseSdkVersion(const std::string& operatingSystem) {
    const std::size_t dash = operatingSystem.find('-');
    if (dash == std::string::npos)
        throw std::runtime_error("AndroidTaptic: the operating-system text \"" + operatingSystem +
                                 "\" has no \"-\" followed by the API level");
    // A dash at the very end is fine for substr: it gives an empty view, which is rejected below.
    // For "API-26 (x)" the view is "26 " and the trimming leaves "26".
    std::string_view digits = std::string_view(operatingSystem).substr(dash + 1, 3);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number must fill the whole view: "API-9/x" gives "9/x", parsing stops at the slash and
    // the text is refused rather than read as 9.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error("AndroidTaptic: the operating-system text \"" + operatingSystem +
                                 "\" has no API level after its first \"-\"");
    return level;
}

void AndroidTaptic::VibrationEffectClassInitialization() {
    EnsureInitialized();
    // A class that is not found leaves the pointer null, so the lookup is repeated at the next
    // call.
    if (!VibrationEffectClass) VibrationEffectClass = bridge().findClass(kVibrationEffectClass);
}

void AndroidTaptic::ResetStatics() {
    LightDuration = 20;
    MediumDuration = 40;
    HeavyDuration = 80;
    LightAmplitude = 40;
    MediumAmplitude = 120;
    HeavyAmplitude = 255;
    for (auto* p : {&_successPattern, &_warningPattern, &_failurePattern}) p->clear();
    for (auto* a : {&_successPatternAmplitude, &_warningPatternAmplitude, &_failurePatternAmplitude})
        a->clear();
    _sdkVersion = -1;
    HostPlayerClass.reset();
    CurrentActivity.reset();
    AndroidVibrator.reset();
    VibrationEffectClass.reset();
    VibrationEffect.reset();
    // Both this flag and the kept failure have to be cleared, or the next use would skip setup or
    // throw the old error. The emptied waveforms are rebuilt by that setup, from whatever the
    // tuning values are by then.
    _initialized = false;
    _setupFailure.reset();
}

}  // namespace gg
