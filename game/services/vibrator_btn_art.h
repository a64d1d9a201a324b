// VibratorBtnArt: the vibration switch's two pictures, drawn in code (a phone with shake marks at its
// sides, and the phone crossed out). At its creation it gives them to the VibratorBtnUI on its object,
// unless the content set pictures there already.
#pragma once
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/media/sprite.h"

namespace gg {

class VibratorBtnArt : public Behaviour {
public:
    int pictureSize = 96;

    void created() override;

    static std::shared_ptr<const Sprite> DrawPhone(bool on, int size = 96);
};

}  // namespace gg
