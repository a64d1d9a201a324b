/*
 * Registers the type, with index as its one field open to content.
 */
#include "game/ui/god_input_checker.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(GodInputChecker, Behaviour, "GodInputChecker") {
    t.field("index", &GodInputChecker::index);
}

}  // namespace gallop
