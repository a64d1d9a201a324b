// SoundManagerBase<T>: the shared base of the two sound players (T is the concrete player). At its
// creation a player keeps its scene object alive across scene loads, takes the sound source on that
// object, and becomes the class-wide Instance of T unless a player of T came first; a later one stays
// alive but is not the instance.
#pragma once
#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "game/services/audio_type.h"
#include "game/services/service_error.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"

namespace gallop {

template <class T>
class SoundManagerBase : public Behaviour {
public:
    // Before AudioManager, whose creation writes the players' volumes.
    static constexpr int kCreationOrder = -20;

    AudioType type = AudioType::SFX;
    Ref<AudioSource> audiosource;
    struct Shared {
        Ref<T> Instance;
    };
    // The class-wide state of T's player, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

    void created() override {
        world().markPersistent(object());
        audiosource = Ref<AudioSource>(getComponent<AudioSource>());
        if (!shared().Instance) shared().Instance = Ref<T>(static_cast<T*>(this));
    }

    // The sound source; throws ServiceError naming the player when it has none.
    AudioSource& source() const {
        if (AudioSource* s = audiosource.get()) return *s;
        throw ServiceError(std::string(T::kName) + " on '" + object().path() + "': there is no sound source");
    }
};

}  // namespace gallop
