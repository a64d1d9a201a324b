// ManagerBase: the marker base of the framework's managers, which the registry LManager collects.
#pragma once
#include "game/framework/l_behaviour.h"

namespace gg {

class ManagerBase : public LBehaviour {};

}  // namespace gg
