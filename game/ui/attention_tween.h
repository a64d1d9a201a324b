// AttentionTween: a looping attention animation that content puts on a button: a scale pulse (and an
// optional wiggle) played back and forth for ever on game time. Code restarts it from its beginning
// and pauses it in its rest pose (the gift button does both); it is built when its object is first shown.
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/tween/tween_handle.h"

namespace gg {

class AttentionTween : public Behaviour {
public:
    vec3 scaleTo{1.15f, 1.15f, 1.0f};
    float duration = 0.5f;  // one way of the pulse
    float wiggleAngle = 0;  // degrees about the screen axis at the top of the pulse; 0: none
    bool autoPlay = false;  // play at once instead of waiting for the first Restart

    void created() override;
    // Back to the rest pose and playing from the beginning.
    void Restart();
    // Stops, back in the rest pose (upright, at the rest scale) until the next Restart.
    void Pause();
    bool isPlaying() const { return _loop.isPlaying(); }

private:
    TweenHandle _loop;
    vec3 restScale_{1.0f};
    quat restRotation_{1, 0, 0, 0};
    void build();
};

}  // namespace gg
