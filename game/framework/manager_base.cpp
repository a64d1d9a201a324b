/*
 * Registers ManagerBase with the type registry as a kind of LBehaviour.
 */
#include "game/framework/manager_base.h"

#include "platform/core/type_registry.h"

namespace gg {

GG_REGISTER(ManagerBase, LBehaviour, "ManagerBase") {}

}  // namespace gg
