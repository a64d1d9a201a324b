// A finger that holds the runner on a sideways target, in a closed loop: each frame it reads the
// steering's own state (the finger's last position, the smoothed drag, the runner's sideways position)
// and drags by exactly what makes this frame's step close the gap, capped per frame. Runs therefore
// do not depend on tuned timings: a slower frame, a photo stop or a wall only delays the correction.
// What moved the runner besides the steering in the last frame (the pull to the middle after a photo
// stop) is measured and steered against.
//
// The finger stays on the screen. Holding a lane against a pull means dragging on and on, so when the
// finger runs out of screen it lifts and touches again at once at the other side (the steering keeps
// its smoothed drag across, which the loop reads back). That costs a frame without steering; told when
// the next stretch comes that must be held (pickups within reach), the finger touches again just
// before it, so as not to run out of screen next to a pickup.
#pragma once
#include <cstdint>

#include "platform/input/input_state.h"

namespace gg {
class SlideController;
}

namespace gg::autoplay {

class LaneFinger {
public:
    // Sideways units a frame: the steering's own cap. The runner planner leaves room for half of it;
    // the rest holds a lane against pulls to the middle (two photo stops pull at 8 units a second).
    static constexpr float kMaxStep = 0.2f;
    static constexpr float kTolerance = 0.005f;  // close enough: well inside any pickup's reach margin
    static constexpr float kEdge = 40.0f;        // pixels kept from the screen's sides
    static constexpr float kPressY = 700.0f;

    explicit LaneFinger(int screenWidth = 1080) : screenWidth_(screenWidth) {}
    // The screen the game runs on now (a window's real width).
    void setScreenWidth(int screenWidth) { screenWidth_ = screenWidth; }

    // Presses at the centre (a tap that also starts the run); the press frame moves nothing.
    void press(InputState& state);
    void lift(InputState& state);
    // One frame of steering towards `targetX` (the runner's local x). `step` is the frame's scaled
    // duration as the steering will see it; `framesToHold`: frames until the next stretch where a
    // frame without steering would do harm (0: in one now). Only keeps the finger down while the
    // steering is off (a photo stop, the finish) or cannot move.
    static constexpr float kNoHold = 1e9f;
    void steer(InputState& state, const SlideController& steering, float targetX, float step,
               float framesToHold = kNoHold);

    bool held() const { return held_; }
    float pointerX() const { return pointer_; }
    int lifts() const { return lifts_; }

private:
    void pressAt(InputState& state, float x);
    void retouch(InputState& state, float rate, float x);

    int screenWidth_;
    bool held_ = false;
    float pointer_ = 0;
    bool measured_ = false;  // the last frame steered, so its outcome can be measured
    float lastX_ = 0, lastStep_ = 0;
    float drift_ = 0;  // what moved the runner besides the steering, per frame
    int lifts_ = 0;
    int sinceTouch_ = 0;  // frames steered since the last touch
};

}  // namespace gg::autoplay
