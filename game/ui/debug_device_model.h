// DebugDeviceModel: writes the device's model name into the text label on its own object, once,
// before its first frame.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class DebugDeviceModel : public Behaviour {
public:
    void beforeFirstFrame() override;
};

}  // namespace gallop
