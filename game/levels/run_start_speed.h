// What the run start needs of a level's player controller: the speed its path follower starts at.
// Both player controllers (the runner's and the dress-up level's) offer it, so TapToStart starts
// either kind of level without knowing the controllers' folders.
#pragma once

#include "game/framework/game_namespace.h"

namespace gallop {

class RunStartSpeed {
public:
    virtual float StartMoveSpeed() const = 0;

protected:
    ~RunStartSpeed() = default;
};

}  // namespace gallop
