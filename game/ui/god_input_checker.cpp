/*
 * Registers the behaviour and makes its index settable from content.
 */
#include "game/ui/god_input_checker.h"

#include "platform/core/type_registry.h"

namespace gg {

GG_REGISTER(GodInputChecker, Behaviour, "GodInputChecker") {
    t.field("index", &GodInputChecker::index);
}

}  // namespace gg
