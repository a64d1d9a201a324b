#include "game/runner/slide_controller.h"

#include <algorithm>

#include "game/framework/game_namespace.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/input/input_state.h"

namespace gallop {

void SlideController::created() {
    _render = object().childCount() > 0 ? object().child(0) : nullptr;
    // The screen width is read once. A speed of 0 would divide by zero and steer by infinity or NaN;
    // such a runner does not steer, like one whose widthLimit is 0.
    const float span = speed * static_cast<float>(world().device().screenWidth);
    _proportion = span > 0 ? widthLimit / span : 0.0f;
}

void SlideController::everyFrame() {
    const InputState& in = input();
    const float dt = world().time().deltaTime;
    if (in.buttonWentDown(0)) {
        _downPos = in.pointerPosition().x;
    } else if (in.buttonHeld(0)) {
        _nowPos = in.pointerPosition().x;
        _slideDir = lerp(_slideDir, _nowPos - _downPos, dt * 15.0f);
        _downPos = _nowPos;
        const float x = object().localPosition().x;
        const bool right = _slideDir > kDeadZone && x < widthLimit;
        const bool left = _slideDir < -kDeadZone && x > -widthLimit;
        if (right || left) {
            const float step = std::clamp(_slideDir * _proportion, -kMaxStep, kMaxStep);
            object().moveBy(vec3(step, 0, 0), true);
        }
    }
    if (SceneObject* model = _render.get())
        model->setLocalRotation(nlerp(model->localRotation(), quat(1, 0, 0, 0), dt * 10.0f));
}

GG_REGISTER(SlideController, Behaviour, "SlideController") {
    t.field("widthLimit", &SlideController::widthLimit).field("speed", &SlideController::speed);
}

}  // namespace gallop
