// SlideGesture: turns the first pointer's drag into a per-frame movement in units of a 750 x 1334
// reference screen and hands it to OnSlide every frame (zero on the press frame, the release frame and
// idle frames).
#pragma once
#include <functional>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gallop {

class SlideGesture : public Behaviour {
public:
    static constexpr float kReferenceWidth = 750;
    static constexpr float kReferenceHeight = 1334;

    std::function<void(vec3)> OnSlide;

    void everyFrame() override;

private:
    bool _down = false;
    vec3 _downPos{0.0f};
};

}  // namespace gallop
