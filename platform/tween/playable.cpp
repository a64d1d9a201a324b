/*
 * Moves a playable between its states for its handle and for the engine, with Ended as the final
 * state that no call here leaves.
 */
#include "platform/tween/playable.h"

namespace gg {

void Playable::restart() {
    if (state_ == State::Ended) return;
    if (!targetsAlive()) {
        state_ = State::Ended;
        return;
    }
    rewind();
    state_ = State::Running;
    paused_ = false;
    begin();
}

void Playable::kill(bool complete) {
    if (state_ == State::Ended) return;
    const bool wasRunning = state_ == State::Running;
    // Set before any callback runs, so a callback that calls kill or restart on this playable
    // finds it Ended and changes nothing.
    state_ = State::Ended;
    if (!complete || !targetsAlive()) return;
    if (wasRunning) jumpToEnd();
    if (!endless() && onComplete_) onComplete_();
}

void Playable::finish() {
    if (state_ != State::Completed) return;
    state_ = State::Ended;
    if (onComplete_) onComplete_();
}

}  // namespace gg
