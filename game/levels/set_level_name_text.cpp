/*
 * Copies the parent's name into the label once, at creation, so a later rename does not show; an
 * object without a parent gets an empty label.
 */
#include "game/levels/set_level_name_text.h"

#include "game/framework/game_namespace.h"
#include "game/levels/required.h"
#include "platform/core/type_registry.h"
#include "platform/render/text_3d.h"

namespace gallop {

void SetLevelNameText::created() {
    Text3D& label = RequiredOn<Text3D>(object(), "Text3D");
    label.setText(object().parent() ? object().parent()->name() : std::string());
}

GG_REGISTER(SetLevelNameText, Behaviour, "SetLevelNameText") {}

}  // namespace gallop
