/*
 * Answers platform calls from memory and journals them. A caller goes from findClass to a
 * RecordedClass, from its currentActivity field to an Activity, and from getSystemService to a
 * Vibrator. These share one journal, so a failure marked later also reaches objects handed out
 * before. A request is journalled before it is judged, so one that throws still leaves its line.
 */
#include "platform/device/recording_bridge.h"

#include <map>
#include <utility>

#include "platform/device/vibration.h"

namespace gg {

namespace {
constexpr std::string_view kWhere = "recording bridge";
constexpr std::string_view kActivityClass = "android.app.Activity";
constexpr std::string_view kVersionClass = "android.os.Build$VERSION";
}  // namespace

// Shared by the bridge and every object it hands out, which may outlive it.
struct RecordingBridge::Journal {
    int apiLevel = 30;
    bool vibratorPresent = true;
    std::vector<std::string> lines;
    // Keyed by bare method, field or full class name, so a mark on "vibrate" covers all its
    // overloads.
    std::map<std::string, std::string, std::less<>> failures;

    // Records the line, then throws if the name was marked to fail.
    void record(std::string line, std::string_view name, std::string_view frame) {
        lines.push_back(std::move(line));
        auto it = failures.find(name);
        if (it == failures.end()) return;
        // With no message given, a failing cancel reads "injected failure in
        // android.os.Vibrator.cancel()".
        std::string message = it->second.empty() ? "injected failure in " + std::string(frame) : it->second;
        throw BridgeError(message, "    at " + std::string(frame) + "\n    at " + std::string(kWhere));
    }
    // The line shows the argument values, the frame their types: getSystemService("vibrator")
    // against getSystemService(string).
    void recordCall(std::string_view cls, std::string_view method, const std::vector<BridgeValue>& args) {
        std::string head = std::string(cls) + "." + std::string(method);
        record(head + "(" + describeArgs(args) + ")", method,
               std::string(cls) + "." + callSignature(method, args));
    }
};

namespace {
using Journal = RecordingBridge::Journal;

class Vibrator : public BridgeObject {
public:
    explicit Vibrator(std::shared_ptr<Journal> j) : journal_(std::move(j)) {}
    BridgeValue call(std::string_view method, std::vector<BridgeValue> args) override {
        journal_->recordCall(kVibratorClass, method, args);
        // Throws for an unknown method or overload, so only valid commands get past here; the
        // vibration it reads is not used.
        VibratorCommand c = readVibratorCall(method, args, kWhere);
        // At level 25 vibrate(effect) fails as a missing overload, at 26 it passes; the limit must
        // match the one in findClass.
        if (c.withEffect && journal_->apiLevel < 26)
            throw noSuchMember(kVibratorClass, callSignature(method, args), kWhere);
        if (c.kind == VibratorCommand::Kind::HasVibrator) return true;
        if (c.kind == VibratorCommand::Kind::HasAmplitudeControl) return journal_->apiLevel >= 26;
        return {};
    }
    std::string describe() const override { return std::string(kVibratorClass); }

private:
    std::shared_ptr<Journal> journal_;
};

class Activity : public BridgeObject {
public:
    explicit Activity(std::shared_ptr<Journal> j) : journal_(std::move(j)) {}
    BridgeValue call(std::string_view method, std::vector<BridgeValue> args) override {
        journal_->recordCall(kActivityClass, method, args);
        // This check comes before args[0] is read, since it guarantees exactly one string
        // argument.
        if (callSignature(method, args) != "getSystemService(string)")
            throw noSuchMember(kActivityClass, callSignature(method, args), kWhere);
        // Presence is read at call time, so setVibratorPresent also affects an Activity already
        // held; any other service name gets the same empty answer.
        if (args[0].as<std::string>() != "vibrator" || !journal_->vibratorPresent) return {};
        return std::make_shared<Vibrator>(journal_);
    }
    std::string describe() const override { return std::string(kActivityClass); }

private:
    std::shared_ptr<Journal> journal_;
};

// One type serves every class findClass offers; name_ decides which members exist.
class RecordedClass : public BridgeClass {
public:
    RecordedClass(std::string_view name, std::shared_ptr<Journal> j) : name_(name), journal_(std::move(j)) {}
    std::string fullName() const override { return name_; }

    BridgeValue getStaticField(std::string_view field) override {
        journal_->record(name_ + "." + std::string(field), field, name_ + "." + std::string(field));
        if (name_ == kHostPlayerClass && field == "currentActivity")
            return std::make_shared<Activity>(journal_);
        if (name_ == kVersionClass && field == "SDK_INT") return std::int32_t{journal_->apiLevel};
        // -1 is the amplitude the vibration rules accept for the default strength.
        if (name_ == kVibrationEffectClass && field == "DEFAULT_AMPLITUDE") return std::int32_t{-1};
        throw noSuchMember(name_, field, kWhere);
    }

    BridgeValue callStatic(std::string_view method, std::vector<BridgeValue> args) override {
        journal_->recordCall(name_, method, args);
        if (name_ == kVibrationEffectClass) return callVibrationEffectStatic(method, args, kWhere);
        throw noSuchMember(name_, callSignature(method, args), kWhere);
    }

private:
    std::string name_;
    std::shared_ptr<Journal> journal_;
};
}  // namespace

RecordingBridge::RecordingBridge(int apiLevel) : journal_(std::make_shared<Journal>()) {
    journal_->apiLevel = apiLevel;
}

std::shared_ptr<BridgeClass> RecordingBridge::findClass(std::string_view fullName) {
    journal_->record("findClass(" + std::string(fullName) + ")", fullName,
                     "findClass(" + std::string(fullName) + ")");
    // Below level 26 the effect class is answered with null, not an exception, so callers must
    // test the result.
    bool present = fullName == kHostPlayerClass || fullName == kVersionClass ||
                   (fullName == kVibrationEffectClass && journal_->apiLevel >= 26);
    if (!present) return nullptr;
    return std::make_shared<RecordedClass>(fullName, journal_);
}

void RecordingBridge::vibrateDefault() {
    journal_->record("vibrateDefault()", "vibrateDefault", "vibrateDefault()");
}

int RecordingBridge::apiLevel() const {
    return journal_->apiLevel;
}

// No "-" may come before the one in "API-": level 30 gives "Android OS (recording) / API-30
// (GG.REC/0001)".
std::string RecordingBridge::operatingSystem() const {
    return "Android OS (recording) / API-" + std::to_string(journal_->apiLevel) + " (GG.REC/0001)";
}

void RecordingBridge::setVibratorPresent(bool present) {
    journal_->vibratorPresent = present;
}

// The reference is to the live list: later calls extend it and clearCalls empties it.
const std::vector<std::string>& RecordingBridge::calls() const {
    return journal_->lines;
}

void RecordingBridge::clearCalls() {
    journal_->lines.clear();
}

// Marking a name again replaces its message; clearCalls leaves the marks in place.
void RecordingBridge::failOn(std::string name, std::string message) {
    journal_->failures[std::move(name)] = std::move(message);
}

}  // namespace gg
