// ManagerBase: the marker base of the framework's managers, which the registry LManager collects.
#pragma once
#include "game/framework/game_namespace.h"
#include "game/framework/l_behaviour.h"

namespace gallop {

class ManagerBase : public LBehaviour {};

}  // namespace gallop
