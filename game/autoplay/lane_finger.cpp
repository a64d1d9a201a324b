#include "game/autoplay/lane_finger.h"

#include <algorithm>
#include <cmath>

#include "game/framework/game_namespace.h"
#include "game/runner/slide_controller.h"

namespace gallop::autoplay {

void LaneFinger::pressAt(InputState& state, float x) {
    pointer_ = x;
    state.movePointer(vec2(pointer_, kPressY));
    state.pressButton(0);
    held_ = true;
    measured_ = false;
}

void LaneFinger::press(InputState& state) {
    drift_ = 0;  // a new run: nothing measured yet
    pressAt(state, static_cast<float>(screenWidth_) / 2);
}

void LaneFinger::lift(InputState& state) {
    if (!held_) return;
    state.movePointer(vec2(pointer_, kPressY));
    state.releaseButton(0);
    held_ = false;
    measured_ = false;
}

// Lifts and touches again at once on the side the finger came from, so the drag can go on at `rate`
// pixels a frame: the steering takes the touch as a new press and only notes where it is, so one frame
// goes unsteered. The touch keeps room from the edge for the smoothing's swings around the rate.
void LaneFinger::retouch(InputState& state, float rate, float x) {
    const float width = static_cast<float>(screenWidth_);
    const float slack = std::min(width / 4, 3 * std::abs(rate) + 10);
    state.releaseButton(0);
    pressAt(state, std::abs(rate) < 1 ? width / 2 : rate < 0 ? width - kEdge - slack : kEdge + slack);
    lastX_ = x;
    lastStep_ = 0;
    measured_ = true;
    sinceTouch_ = 0;
    ++lifts_;
}

void LaneFinger::steer(InputState& state, const SlideController& steering, float targetX, float step,
                       float framesToHold) {
    if (!held_) {
        press(state);
        return;
    }
    state.movePointer(vec2(pointer_, kPressY));
    const float f = std::clamp(step * 15.0f, 0.0f, 1.0f);
    if (!steering.enabled() || steering._proportion <= 0 || f <= 0) {
        measured_ = false;
        return;
    }
    const float x = steering.object().localPosition().x;
    if (measured_) drift_ = x - (lastX_ + lastStep_);
    const float error = targetX - x;
    // A drift within the tolerance is rounding, not a pull.
    const float pull = std::abs(drift_) < kTolerance ? 0.0f : drift_;
    const float wanted = error - pull;
    const float want = std::abs(wanted) < kTolerance ? 0.0f : std::clamp(wanted, -kMaxStep, kMaxStep);
    // The steering smooths: slide' = slide + (drag - slide) * f, and steps by slide' * proportion.
    float drag = (want / steering._proportion - (1 - f) * steering._slideDir) / f;
    float next = steering._downPos + drag;
    const float width = static_cast<float>(screenWidth_);
    const float rate = want / steering._proportion;  // the drag a frame that holds this step
    ++sinceTouch_;
    const float fresh = width - 2 * kEdge - std::min(width / 4, 3 * std::abs(rate) + 10);
    if (next < kEdge || next > width - kEdge) {
        // Out of screen: touching again at once while the drag runs steady, else to the edge first
        // (the steering takes that part of the drag and settles), touching again from there.
        const float edge = next < kEdge ? kEdge : width - kEdge;
        const bool steady = std::abs(steering._slideDir - rate) < 0.25f * std::abs(rate) + 1;
        if (steady || std::abs(steering._downPos - edge) < 0.5f) {
            retouch(state, rate, x);
            return;
        }
        next = edge;
        drag = next - steering._downPos;
    } else if (framesToHold > 0 && framesToHold <= 3 && sinceTouch_ > 2 && std::abs(rate) > 1.0f) {
        // The last frames before a stretch that must be held: touching again now, when that gives
        // more screen for it.
        const float room = rate < 0 ? next - kEdge : width - kEdge - next;
        if (fresh > room + 2 * std::abs(rate)) {
            retouch(state, rate, x);
            return;
        }
    }
    pointer_ = next;
    state.movePointer(vec2(pointer_, kPressY));
    // What the steering will do with it, for the next frame's measure.
    const float slide = steering._slideDir + (drag - steering._slideDir) * f;
    const bool right = slide > SlideController::kDeadZone && x < steering.widthLimit;
    const bool left = slide < -SlideController::kDeadZone && x > -steering.widthLimit;
    lastX_ = x;
    lastStep_ = right || left ? std::clamp(slide * steering._proportion, -SlideController::kMaxStep,
                                           SlideController::kMaxStep)
                              : 0.0f;
    measured_ = true;
}

}  // namespace gallop::autoplay
