/*
 * Compares the system language with the field once and sets the object's active state from the
 * result, so a match also activates it.
 */
#include "game/framework/language_active.h"

#include "game/framework/game_namespace.h"
#include "game/framework/zub_kit.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gallop {

GG_REGISTER(LanguageActive, Behaviour, "LanguageActive") {
    t.field("language", &LanguageActive::language);
}

void LanguageActive::created() {
    object().setActive(ZubKit::Language() == language);
}

}  // namespace gallop
