// The bridge to platform objects: classes found by full name, their static fields and methods, and
// methods of the objects they hand out, all called by name with typed arguments. The game reaches the
// phone's vibrator through it; the desktop and the tests put stand-ins behind the same interface.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/bridge_value.h"

namespace gg {

// A failed bridge call: the platform's message, and its stack trace as text (one frame a line).
class BridgeError : public std::runtime_error {
public:
    BridgeError(const std::string& message, std::string stackTrace)
        : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
    const std::string& stackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

class BridgeObject {
public:
    virtual ~BridgeObject() = default;
    // Calls an instance method; the overload is chosen by the argument types. Throws BridgeError.
    virtual BridgeValue call(std::string_view method, std::vector<BridgeValue> args) = 0;
    // How the object reads in logs and call records.
    virtual std::string describe() const { return "object"; }
};

class BridgeClass {
public:
    virtual ~BridgeClass() = default;
    virtual std::string fullName() const = 0;
    // Throws BridgeError when the class has no such field.
    virtual BridgeValue getStaticField(std::string_view name) = 0;
    virtual BridgeValue callStatic(std::string_view method, std::vector<BridgeValue> args) = 0;
};

class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    // Null when the platform has no class of that name.
    virtual std::shared_ptr<BridgeClass> findClass(std::string_view fullName) = 0;
    // The device's default vibration, in one call; nothing where there is no vibration.
    virtual void vibrateDefault() {}
};

// The engine's host-side player class, whose static "currentActivity" is the running activity.
inline constexpr std::string_view kHostPlayerClass = "com.glittergallop.engine.HostPlayer";
inline constexpr std::string_view kVibrationEffectClass = "android.os.VibrationEffect";

// The error for a method or field a class does not have; names the class and the signature.
BridgeError noSuchMember(std::string_view className, std::string_view signature, std::string_view where);

}  // namespace gg
