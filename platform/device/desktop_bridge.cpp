/*
 * Stands in for the few platform classes that vibration code looks up. The path runs from
 * findClass() to the host player class, its activity, the vibrator that the activity hands out,
 * and on to one shared Player that drives the rumble device. Calls only start or cancel a
 * vibration; advance() is what moves it through its steps. Without a rumble device the Player is
 * null, and that alone makes the vibrator service and the effect class absent.
 */
#include "platform/device/desktop_bridge.h"

#include <utility>

#include "platform/device/vibration.h"

namespace gg {

namespace {
constexpr std::string_view kWhere = "desktop bridge";
constexpr std::string_view kActivityClass = "com.glittergallop.engine.DesktopActivity";
}  // namespace

// Plays a vibration's steps on the rumble device as time advances: each "on" step is one play() of
// its own length, so an "off" step needs no call.
struct DesktopBridge::Player {
    std::shared_ptr<RumbleDevice> rumble;
    Vibration current;
    std::size_t step = 0;
    // What remains of the current step, in milliseconds; it has meaning only while active is true.
    double leftMs = 0;
    bool active = false;

    void start(Vibration v) {
        // The old vibration is stopped explicitly because the new one may open with an "off" step,
        // which makes no device call and would let the old one play on.
        if (active) rumble->stop();
        current = std::move(v);
        active = true;
        // active is set before this call because begin() clears it again when there is no step to
        // play.
        begin(0);
    }

    void cancel() {
        active = false;
        rumble->stop();
    }

    void advance(double ms) {
        // Frame steps add up with rounding; a step within a nanosecond of its end counts as ended.
        constexpr double kSlackMs = 1e-6;
        // Time left over from one step is spent on the next. With steps of 100 and 50 ms,
        // advance(120) ends the first, carries 20 ms over and leaves 30 ms of the second.
        while (active && ms > 0) {
            if (ms < leftMs - kSlackMs) {
                leftMs -= ms;
                return;
            }
            ms -= leftMs;
            begin(step + 1);
        }
    }

    // Starts step i, wrapping to the repeat index past the end and passing over empty steps.
    void begin(std::size_t i) {
        const auto& steps = current.steps;
        // The bound allows for the rest of the list plus a pass through the repeating part.
        // Without it, a repeating part made only of empty steps would loop forever: with lengths
        // 10 and 0 repeating from index 1, begin(1) gives up after 5 tries.
        for (std::size_t guard = 0; guard <= 2 * steps.size(); ++guard, ++i) {
            if (i >= steps.size()) {
                // A negative repeat index means the vibration plays once, so running past the end
                // finishes it.
                if (current.repeatFrom < 0) break;
                i = static_cast<std::size_t>(current.repeatFrom);
            }
            if (steps[i].ms > 0) {
                step = i;
                leftMs = static_cast<double>(steps[i].ms);
                if (steps[i].amplitude > 0) rumble->play(steps[i].ms, steps[i].amplitude);
                return;
            }
        }
        active = false;  // played out, or a repeating part with no duration
    }
};

namespace {
class DesktopVibrator : public BridgeObject {
public:
    explicit DesktopVibrator(std::shared_ptr<DesktopBridge::Player> player) : player_(std::move(player)) {}
    BridgeValue call(std::string_view method, std::vector<BridgeValue> args) override {
        VibratorCommand c = readVibratorCall(method, args, kWhere);
        switch (c.kind) {
            case VibratorCommand::Kind::Play:
                player_->start(std::move(c.vibration));
                return {};
            case VibratorCommand::Kind::Cancel:
                player_->cancel();
                return {};
            case VibratorCommand::Kind::HasVibrator:
            case VibratorCommand::Kind::HasAmplitudeControl:
                return true;
        }
        return {};
    }
    std::string describe() const override { return std::string(kVibratorClass); }

private:
    std::shared_ptr<DesktopBridge::Player> player_;
};

class DesktopActivity : public BridgeObject {
public:
    explicit DesktopActivity(std::shared_ptr<DesktopBridge::Player> player) : player_(std::move(player)) {}
    BridgeValue call(std::string_view method, std::vector<BridgeValue> args) override {
        // The signature includes the argument types, so a known name with other arguments is
        // rejected just like an unknown name.
        if (callSignature(method, args) != "getSystemService(string)")
            throw noSuchMember(kActivityClass, callSignature(method, args), kWhere);
        // Another service name, or no Player, gives an empty value rather than an exception.
        if (args[0].as<std::string>() != "vibrator" || !player_) return {};
        // Each request makes a new vibrator object, but they all share one Player, so a cancel
        // through one stops what another started.
        return std::make_shared<DesktopVibrator>(player_);
    }
    std::string describe() const override { return std::string(kActivityClass); }

private:
    std::shared_ptr<DesktopBridge::Player> player_;  // null: no vibrator service
};

class HostPlayerClass : public BridgeClass {
public:
    explicit HostPlayerClass(std::shared_ptr<DesktopActivity> activity) : activity_(std::move(activity)) {}
    std::string fullName() const override { return std::string(kHostPlayerClass); }
    BridgeValue getStaticField(std::string_view name) override {
        if (name != "currentActivity") throw noSuchMember(kHostPlayerClass, name, kWhere);
        return activity_;
    }
    BridgeValue callStatic(std::string_view method, std::vector<BridgeValue> args) override {
        throw noSuchMember(kHostPlayerClass, callSignature(method, args), kWhere);
    }

private:
    std::shared_ptr<DesktopActivity> activity_;
};

class EffectClass : public BridgeClass {
public:
    std::string fullName() const override { return std::string(kVibrationEffectClass); }
    BridgeValue getStaticField(std::string_view name) override {
        if (name == "DEFAULT_AMPLITUDE") return std::int32_t{-1};
        throw noSuchMember(kVibrationEffectClass, name, kWhere);
    }
    BridgeValue callStatic(std::string_view method, std::vector<BridgeValue> args) override {
        return callVibrationEffectStatic(method, args, kWhere);
    }
};
}  // namespace

DesktopBridge::DesktopBridge(std::shared_ptr<RumbleDevice> rumble) {
    if (rumble) {
        player_ = std::make_shared<Player>();
        player_->rumble = std::move(rumble);
        vibrationEffect_ = std::make_shared<EffectClass>();
    }
    // The activity copies player_ here, so the Player has to be made before this line.
    hostPlayer_ = std::make_shared<HostPlayerClass>(std::make_shared<DesktopActivity>(player_));
}

DesktopBridge::~DesktopBridge() = default;

std::shared_ptr<BridgeClass> DesktopBridge::findClass(std::string_view fullName) {
    if (fullName == kHostPlayerClass) return hostPlayer_;
    // Without a rumble device this pointer is null, the same answer an unknown class gets.
    if (fullName == kVibrationEffectClass) return vibrationEffect_;
    return nullptr;
}

void DesktopBridge::vibrateDefault() {
    // A single step with repeat index -1 plays once and replaces whatever was playing.
    if (player_) player_->start(Vibration{{{kDefaultVibrationMs, kDefaultAmplitude}}, -1});
}

void DesktopBridge::advance(double seconds) {
    if (player_) player_->advance(seconds * 1000.0);
}

}  // namespace gg
