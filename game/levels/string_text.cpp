/*
 * Looks captions up in the shared string table, once per label at creation, so a label does not
 * follow later changes to the table.
 */
#include "game/levels/string_text.h"

#include "game/framework/game_namespace.h"
#include "game/framework/string_class.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

namespace gallop {

// Only an id the table lacks gives the fallback; an entry whose text is empty is returned as it
// is.
std::string LocalizedString(int id, const std::string& fallback) {
    auto it = StringClass::shared().stringDict.find(id);
    return it == StringClass::shared().stringDict.end() ? fallback : it->second;
}

void StringText::created() {
    RequiredOn<UiText>(object(), "UiText").setText(LocalizedString(stringId, fallback));
}

GG_REGISTER(StringText, Behaviour, "StringText") {
    t.field("stringId", &StringText::stringId).field("fallback", &StringText::fallback);
}

}  // namespace gallop
