// VibratorManager: the haptics switch. It keeps the on/off state ("VibratorEnable" in the preference
// store), raises a change event when the switch is set, plays haptic types through AndroidTaptic while
// vibration is on (logging, never raising, any failure of the platform), and tells device models apart.
// All its state is class-wide; the behaviour only reads the stored switch when it is created.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace gallop {

class VibratorManager : public Behaviour {
public:
    static constexpr const char* kPrefKey = "VibratorEnable";

    // Reads the stored switch (absent: on; any value but 1: off) and writes it back through the
    // property, which raises the change event.
    void created() override;

    // The switch: reading gives the state; writing stores 1 or 0 and raises the change event.
    static bool VibratorEnable() { return shared()._vibratorEnable; }
    static void VibratorEnable(bool value);
    static void Switch();
    // Adds the handler, then raises the event with the current state (every handler hears it). A
    // handler owned by a behaviour is skipped once that behaviour is destroyed.
    static void BindEvent(std::function<void(bool)> actionEvent, const Referable* owner = nullptr);
    template <class C>
    static void BindEvent(C* owner, void (C::*handler)(bool)) {
        shared()._onSwitch.add(owner, handler);
        shared()._onSwitch.raise(shared()._vibratorEnable);
    }

    // Plays the haptic type `level` if vibration is on; logs what happened, or the error that stopped it.
    static void Trigger(int level);
    // Trigger(level) at most once per `interval` seconds of game time.
    static void UpdateTrigger(int level, float interval);

    // The device model contains "Pad" or "Pod".
    static bool IsiPadOriPod();
    // A phone generation above 8 by its model text ("iPhone10,3" is 10); false on any doubt.
    static bool IsTapticEngine();

    static const Event<bool>& OnSwitch() { return shared()._onSwitch; }

private:
    // The generation in a model text, or none when it cannot be read.
    static std::optional<int> ModelGeneration(const std::string& model);

    struct Shared {
        Event<bool> _onSwitch;
        bool _vibratorEnable = false;
        float _lastTriggerTime = 0;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }
};

}  // namespace gallop
