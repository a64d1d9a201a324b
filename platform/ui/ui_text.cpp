/*
 * Splits a label's text into lines, registers its fields, and tells whether the text or style
 * differs from the built_ snapshot that rememberContent takes, so direct writes to the public
 * fields are detected as well as setText calls.
 */
#include "platform/ui/ui_text.h"

#include "platform/core/field_codec.h"
#include "platform/core/type_registry.h"

namespace gg {

GG_ENUM(TextAlign, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
        {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});

void UiText::setText(std::string t) {
    if (t == text) return;
    text = std::move(t);
    markMeshDirty();
}

// The views point into text, so changing it or destroying the label leaves them dangling.
std::vector<std::string_view> UiText::lines() const {
    std::vector<std::string_view> out;
    std::string_view rest(text);
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1))
        out.push_back(rest.substr(0, nl));
    // Pushed even when nothing is left: empty text gives one empty line, and "a\n" gives "a" and
    // an empty one.
    out.push_back(rest);
    return out;
}

bool UiText::contentChanged() const {
    // Field by field, without copying the strings: this runs for every shown label every frame.
    return text != built_.text || font != built_.font || fontSize != built_.fontSize ||
           alignment != built_.alignment || lineSpacing != built_.lineSpacing || outline != built_.outline;
}
void UiText::rememberContent() {
    built_ = current();
}

GG_REGISTER(UiText, UiGraphic, "UiText") {
    t.field("text", &UiText::text)
        .field("fontSize", &UiText::fontSize)
        .field("alignment", &UiText::alignment)
        .field("outline", &UiText::outline)
        .field("font", &UiText::font)
        .field("lineSpacing", &UiText::lineSpacing);
}

}  // namespace gg
