// TestScreenshot: the stand-alone debug screenshot component. P freezes the game and saves a
// full-screen screenshot as GameEntry does, logging the file, its folder and how many shots of this
// screen size the folder then holds; O sets the time scale back to 1.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class TestScreenshot : public Behaviour {
public:
    void everyFrame() override;

private:
    void TakeScreenshot();
};

}  // namespace gallop
