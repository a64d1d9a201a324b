// A demo of the level manager without the game's panels: two overlay buttons complete or fail the
// level, and the handlers log what a game would show, then show the next (or the same) level.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class LevelManagerDemo : public Behaviour {
public:
    void created() override;
    void beforeFirstFrame() override;
    void overlayPass(Overlay& overlay) override;

    void OnLevelComplete();
    void OnLevelFail();
};

}  // namespace gg
