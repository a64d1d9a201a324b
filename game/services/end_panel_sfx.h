// EndPanelSfx: the win or loss sound of the end-of-run panel, played through AudioManager.PlaySFX each
// time the panel is shown. The panel is the same after a win and a loss, so the outcome is read from
// the runners' animation controllers: a shown one whose "isDead" flag is set means a loss, anything
// else a win. Without an AudioManager it stays quiet.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class EndPanelSfx : public Behaviour {
public:
    int winClip = 0;
    int loseClip = 0;

    void switchedOn() override;
};

// True when a shown animation controller with an "isDead" flag has it set: the run just ended in a
// loss. The end panel's sound and title both ask it.
bool RunWasLost(World& world);

}  // namespace gallop
