/*
 * Fills the object's label at creation with a text looked up by id and set into a format. The
 * label is written only then, so a dictionary entry added later does not reach it.
 */
#include "game/ui/string_caption.h"

#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "game/framework/string_class.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

namespace gallop {

GG_REGISTER(StringCaption, Behaviour, "StringCaption") {
    t.field("stringId", &StringCaption::stringId)
        .field("fallback", &StringCaption::fallback)
        .field("format", &StringCaption::format);
}

std::string StringCaption::Caption(int id, const std::string& fallback, const std::string& format) {
    auto it = StringClass::shared().stringDict.find(id);
    // An unknown id is not an error; the fallback takes its place.
    const std::string& text = it == StringClass::shared().stringDict.end() ? fallback : it->second;
    std::string out = format;
    // The search goes on after the inserted text, so a text that itself holds "{0}" cannot loop
    // for ever. "x{0}" with "12" gives "x12"; a format without the mark is returned unchanged.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + text.size()))
        out.replace(at, 3, text);
    return out;
}

void StringCaption::created() {
    UiText* label = getComponent<UiText>();
    if (!label)
        throw std::runtime_error("StringCaption on '" + object().path() +
                                 "': there is no text label on the object");
    label->setText(Caption(stringId, fallback, format));
}

}  // namespace gallop
