// RunSideButtons: hides the side buttons (gift, shop, sound, vibration, rate) while a run is on and
// brings back the ones it hid when the run ends, so that no panel can open over a running level (a
// dress-up photo stop is part of the run, so they stay hidden there too).
#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gg {

class RunSideButtons : public Behaviour {
public:
    std::vector<Ref<SceneObject>> buttons;

    void everyFrame() override;

private:
    bool hidden_ = false;
    std::vector<Ref<SceneObject>> hid_;  // the buttons that were shown when the run began
};

}  // namespace gg
