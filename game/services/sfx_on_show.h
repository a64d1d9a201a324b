// SfxOnShow: plays one effect clip through AudioManager.PlaySFX each time its object is shown, so the
// effect templates (fruit, mushroom, mud splash, upgrade) sound when they are spawned, and the sound
// switch silences them. Without an AudioManager (a level played on its own) it stays quiet.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class SfxOnShow : public Behaviour {
public:
    int clipIndex = 0;  // index into the effect player's clip list

    void switchedOn() override;
};

}  // namespace gallop
