// VibratorBtnArt: the vibration switch's two pictures, drawn in code (a phone with shake marks at its
// sides, and the phone crossed out). At its creation it gives them to the VibratorBtnUI on its object,
// unless the content set pictures there already.
#pragma once
#include <memory>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/media/sprite.h"
#include "platform/media/texture.h"

namespace gallop {

class VibratorBtnArt : public Behaviour {
public:
    int pictureSize = 96;

    void created() override;

    // Painted once per process, one sprite per World (see ArtCache).
    static std::shared_ptr<const Sprite> DrawPhone(bool on, int size = 96);
    // The same picture painted afresh, for tests and benchmarks of the painting itself.
    static std::shared_ptr<Texture> PaintPhone(bool on, int size = 96);
};

}  // namespace gallop
