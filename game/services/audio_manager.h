// AudioManager: the one switch for all sound, kept in the preference store under "SoundOn" (1 on,
// anything else off). Writing it stores it, sets both players' volumes to 1 or 0 and announces the
// new state on OnSwitch; the entry points PlaySFX and PlayBgm play through the players it holds.
#pragma once
#include <functional>

#include "game/services/bgm_manager.h"
#include "game/services/sfx_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace gg {

class AudioManager : public Behaviour {
public:
    static constexpr const char* kSoundOnKey = "SoundOn";
    static constexpr int kCreationOrder = -15;  // after the players, before the switch buttons

    static Ref<AudioManager> Instance;
    static Event<bool> OnSwitch;
    Ref<SFXManager> sfxManager;
    Ref<BGMManager> bgmManager;
    static bool _soundon;

    // Becomes the instance and applies the stored switch (absent: on).
    void created() override;

    static bool SoundOn() { return _soundon; }
    // Stores, applies and announces `value`, even when it does not change. Throws ServiceError without
    // an instance, and when a player or its sound source is missing (the store is written by then).
    static void SetSoundOn(bool value);
    static void Switch();
    // Through the players of the instance; throw ServiceError without an instance or player.
    static void PlaySFX(int index, float pitch = 1.0f);
    static void PlayBgm(int index);
    // Adds the handler to OnSwitch, then raises OnSwitch with the current state (every handler runs).
    // A handler with an owner is skipped once the owner is destroyed.
    static void BindEvent(std::function<void(bool)> actionEvent, const Referable* owner = nullptr);
    template <class C>
    static void BindEvent(C* owner, void (C::*handler)(bool)) {
        OnSwitch.add(owner, handler);
        OnSwitch.raise(_soundon);
    }

    // For tests and tools: no instance, no handlers, sound on.
    static void ResetStatics();

private:
    static AudioManager& instance(const char* what);
};

}  // namespace gg
