/*
 * Copies the device model into the label once, so a later change of either is not followed.
 */
#include "game/ui/debug_device_model.h"

#include <stdexcept>

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/ui_text.h"

namespace gallop {

GG_REGISTER(DebugDeviceModel, Behaviour, "DebugDeviceModel") {}

void DebugDeviceModel::beforeFirstFrame() {
    UiText* label = getComponent<UiText>();
    // A missing label is a content mistake, reported with the object's path.
    if (!label)
        throw std::runtime_error("DebugDeviceModel on '" + object().path() +
                                 "': there is no text label on the object");
    label->setText(world().device().model);
}

}  // namespace gallop
