// A demo of the level manager without the game's panels: two overlay buttons complete or fail the
// level, and the handlers log what a game would show, then show the next (or the same) level.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class LevelManagerDemo : public Behaviour {
public:
    void created() override;
    void beforeFirstFrame() override;
    void overlayPass(Overlay& overlay) override;

    void OnLevelComplete();
    void OnLevelFail();
};

}  // namespace gallop
