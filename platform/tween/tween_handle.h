// A caller's handle on a running tween or sequence: cheap to copy, safe after the run has ended (every
// call then does nothing and the queries read as ended). Dropping it does not stop the run.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/tween/playable.h"

namespace gg {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Playable> playable) : playable_(std::move(playable)) {}

    // Still running, playing or paused.
    bool isActive() const;
    bool isPlaying() const;
    bool isPaused() const;
    // Loops played through so far.
    int64_t completedLoops() const;

    // Holds the target's current values.
    void pause();
    void play();
    // Back to the start values and playing from the beginning.
    void restart();
    // Ends the run; with `complete`, after jumping to the end values and running the completion callback
    // (of a finite run).
    void kill(bool complete = false);

    bool operator==(const TweenHandle& other) const {
        return !playable_.owner_before(other.playable_) && !other.playable_.owner_before(playable_);
    }

private:
    std::shared_ptr<Playable> live() const;
    std::weak_ptr<Playable> playable_;
};

}  // namespace gg
