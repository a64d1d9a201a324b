// DebugDeviceModel: writes the device's model name into the text label on its own object, once,
// before its first frame.
#pragma once
#include "platform/core/behaviour.h"

namespace gg {

class DebugDeviceModel : public Behaviour {
public:
    void beforeFirstFrame() override;
};

}  // namespace gg
