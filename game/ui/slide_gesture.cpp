/*
 * Tracks the pointer between press and release and reports its movement since the previous frame.
 */
#include "game/ui/slide_gesture.h"

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"

namespace gallop {

GG_REGISTER(SlideGesture, Behaviour, "SlideGesture") {}

void SlideGesture::everyFrame() {
    const InputState& in = input();
    if (in.buttonWentDown(0)) {
        _down = true;
        _downPos = in.pointerPosition();
    }
    // Checked after the press, so a press and release within one frame leaves no drag running.
    if (in.buttonWentUp(0)) {
        _down = false;
    } else if (_down) {
        const vec3 pos = in.pointerPosition();
        const vec3 d = pos - _downPos;
        const DeviceInfo& screen = world().device();
        if (OnSlide)
            OnSlide(vec3(d.x * kReferenceWidth / static_cast<float>(screen.screenWidth),
                         d.y * kReferenceHeight / static_cast<float>(screen.screenHeight), d.z));
        // Moving the start point makes the next report a step, not the total: 20 pixels on a
        // 1500-wide screen give 10 units.
        _downPos = pos;
        return;
    }
    if (OnSlide) OnSlide(vec3(0.0f));
}

}  // namespace gallop
