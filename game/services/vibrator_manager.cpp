/*
 * Keeps the vibration switch, stores it, tells its listeners and gates haptics by it. Changes pass
 * through the VibratorEnable setter, which updates the state, the store and the listeners in that
 * order. Trigger checks the state on each call, and UpdateTrigger adds a time limit on top. The
 * device checks stand apart and read only the model text.
 */
#include "game/services/vibrator_manager.h"

#include <cctype>
#include <charconv>
#include <string>

#include "game/framework/game_namespace.h"
#include "game/services/android_taptic.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/runtime/engine.h"

namespace gallop {

void VibratorManager::created() {
    VibratorEnable(prefs().getInt(kPrefKey, 1) == 1);
}

void VibratorManager::VibratorEnable(bool value) {
    // State and store are written before the event, so a handler that reads the switch already
    // sees the new value.
    shared()._vibratorEnable = value;
    prefs().setInt(kPrefKey, value ? 1 : 0);
    shared()._onSwitch.raise(value);
}

void VibratorManager::Switch() {
    VibratorEnable(!VibratorEnable());
}

void VibratorManager::BindEvent(std::function<void(bool)> actionEvent, const Referable* owner) {
    shared()._onSwitch.add(std::move(actionEvent), owner);
    // Handlers bound earlier hear this repeat too, so a handler must bear being told the same
    // state twice.
    shared()._onSwitch.raise(shared()._vibratorEnable);
}

void VibratorManager::Trigger(int level) {
    if (!shared()._vibratorEnable) {
        Log::info("[VibratorManager]:VibratorEnable==False");
        return;
    }
    // Haptics are an extra: a failure on the platform side must not break the game code that asked
    // for them.
    try {
        AndroidTaptic::Haptic(static_cast<HapticTypes>(level));
        Log::info("[VibratorManager]:Trigger" + std::to_string(level));
    } catch (const std::exception& e) {
        Log::info(e.what());
    }
}

void VibratorManager::UpdateTrigger(int level, float interval) {
    const float now = static_cast<float>(World::current().time().time);
    // With interval 0.5 and a last trigger at 2.0, a call at 2.3 is dropped and one at 2.6 goes
    // through. The time is noted even when vibration is off. As it starts at 0, calls in the first
    // interval of game time are dropped.
    if (now - shared()._lastTriggerTime >= interval) {
        Trigger(level);
        shared()._lastTriggerTime = now;
    }
}

bool VibratorManager::IsiPadOriPod() {
    const std::string& model = World::current().device().model;
    return model.find("Pad") != std::string::npos || model.find("Pod") != std::string::npos;
}

bool VibratorManager::IsTapticEngine() {
    if (IsiPadOriPod()) return false;
    const std::optional<int> generation = ModelGeneration(World::current().device().model);
    return generation && *generation > 8;
}

// "iPhone9,1" is generation 9, "iPhone10,3" generation 10.
std::optional<int> VibratorManager::ModelGeneration(const std::string& model) {
    // Guards the read of model[7] below; "iPhone" fills indexes 0 to 5, so the number starts at 6.
    if (model.size() < 8) return std::nullopt;
    std::string_view digits =
        model[7] == ',' ? std::string_view(model).substr(6, 1) : std::string_view(model).substr(6, 2);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())))
        digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())))
        digits.remove_suffix(1);
    int generation = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), generation);
    // The whole piece must be a number: for "iPhoneX,1" the piece is "X", which gives none.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return generation;
}

GG_REGISTER(VibratorManager, Behaviour, "VibratorManager") {}

}  // namespace gallop
