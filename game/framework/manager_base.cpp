#include "game/framework/manager_base.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"

namespace gallop {

// Registered without fields, with LBehaviour as its base type.
GG_REGISTER(ManagerBase, LBehaviour, "ManagerBase") {}

}  // namespace gallop
