// DebugKeyToggle: a debug key that shows and hides an object, such as the frame-rate overlay of the
// Main scene (F3). The object starts hidden.
#pragma once
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gg {

class DebugKeyToggle : public Behaviour {
public:
    std::string key = "F3";
    Ref<SceneObject> target;

    void created() override;
    void everyFrame() override;
};

}  // namespace gg
