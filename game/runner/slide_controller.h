// Swipe steering: dragging the pointer left or right shifts the runner sideways within widthLimit of
// the track's centre line. The drag is measured in pixels per frame, smoothed, scaled to the screen
// width and capped at 0.2 units a frame; the runner's model is eased back to straight ahead.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace gallop {

class SlideController : public Behaviour {
public:
    static constexpr float kDeadZone = 0.5f;  // pixels per frame: a resting finger does not drift
    static constexpr float kMaxStep = 0.2f;   // scene units per frame

    float widthLimit = 0;      // farthest distance from the centre line at which an outward step is allowed
    float speed = 0.4f;        // share of the screen width a drag covers to shift the runner by widthLimit
    float _downPos = 0;        // pointer x of the previous frame, pixels
    float _nowPos = 0;         // pointer x of this frame
    float _proportion = 0;     // scene units per pixel
    float _slideDir = 0;       // smoothed drag, pixels per frame; its sign is the direction
    Ref<SceneObject> _render;  // the runner's model (first child)

    void created() override;
    void everyFrame() override;
};

}  // namespace gallop
