/*
 * Turns input events into one-frame edges and lasting held states. A source calls beginFrame
 * first, then reports presses, releases and moves; held states, the pointer and a quit request
 * carry over to the next frame.
 */
#include "platform/input/input_state.h"

#include <algorithm>

#include "platform/core/world.h"

namespace gg {

void InputState::beginFrame() {
    for (int b = 0; b < 3; ++b) {
        wentDown_[b] = false;
        wentUp_[b] = false;
    }
    keysDown_.reset();
    keysUp_.reset();
    uiClicks_.clear();
    overlayPresses_.clear();
    frameStep_.reset();
    // An ended touch stays visible for the frame it ended in and is dropped here.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

void InputState::pressButton(int b) {
    if (!valid(b) || held_[b]) return;
    wentDown_[b] = true;
    held_[b] = true;
}

void InputState::releaseButton(int b) {
    if (!valid(b) || (!held_[b] && !wentDown_[b])) return;
    // The down edge is kept, so a tap within one frame shows both edges and buttonHeld is still
    // true.
    wentUp_[b] = true;
    held_[b] = false;
}

void InputState::movePointer(vec2 p) {
    pointer_ = p;
}

void InputState::pressKey(Key k) {
    if (keysHeld_[idx(k)]) return;
    keysDown_[idx(k)] = true;
    keysHeld_[idx(k)] = true;
}

void InputState::releaseKey(Key k) {
    if (!keysHeld_[idx(k)]) return;
    keysUp_[idx(k)] = true;
    keysHeld_[idx(k)] = false;
}

bool InputState::takeOverlayPress(const std::string& caption) {
    // Removes one match only, so a caption pressed twice is reported twice.
    auto it = std::find(overlayPresses_.begin(), overlayPresses_.end(), caption);
    if (it == overlayPresses_.end()) return false;
    overlayPresses_.erase(it);
    return true;
}

InputState& input() {
    return World::current().service<InputState>();
}

}  // namespace gg
