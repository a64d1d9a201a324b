// The tween engine: owns every running tween and sequence and advances each by its own clock, once a
// frame, in the order they were made (so of several tweens on one value, the newest writes last).
// Runs whose target has died are dropped silently.
//
// Looping tween components that content configures (an attention animation on a button, restarted and
// paused from code) belong to the scene layer: such a component would build its Tween or Sequence from
// its fields when first shown, keep the TweenHandle, and map its own restart and pause onto
// TweenHandle::restart and TweenHandle::pause; its target is its scene object (TweenTarget::of), so
// destroying the object drops the loop.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/playable.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_handle.h"

namespace gg {

class TweenEngine {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Starts the tween at once: it reads its start value now and first moves in the next update.
    // A zero or negative duration writes the end value now. A dead target gives an ended handle.
    TweenHandle play(Tween tween);
    // Starts the sequence at once: the steps at time 0 read their start values now.
    TweenHandle play(Sequence sequence);

    // Advances every run by the step of its own clock. Completion callbacks run here, after their run's
    // last write; they may start and kill runs: new ones first move in the next update.
    void update(float scaledStep, float unscaledStep);

    // Ends every tween that animates `key`, and every sequence that holds one; with `complete`, each
    // jumps to its end values and finite runs run their completion callbacks. Returns how many ended.
    int killTarget(const void* key, bool complete = false);
    // Ends every run, without completing it.
    void killAll();

    // Tweens and sequences not yet ended (a sequence counts once).
    size_t runningCount() const;

private:
    TweenHandle add(std::shared_ptr<Playable> playable);
    void sweep();

    std::vector<std::shared_ptr<Playable>> runs_;
    std::vector<std::shared_ptr<Playable>> started_;  // made during an update; joined at its end
    bool updating_ = false;
};

}  // namespace gg
