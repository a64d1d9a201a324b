// A sequence in play: one clock for the whole timeline, which brings each step's tween to its place in
// order (forward) or in reverse order (the back half of a yoyo loop). A step reads its start value the
// first time the sequence reaches it and keeps it for later loops and restarts.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/playable.h"
#include "platform/tween/running_tween.h"
#include "platform/tween/sequence.h"

namespace gg {

class RunningSequence final : public Playable {
public:
    explicit RunningSequence(Sequence&& sequence);

    void begin() override;
    void advance(float step) override;
    bool targetsAlive() const override;
    bool animates(const void* key) const override;
    int64_t completedLoops() const override { return loop_; }

protected:
    void rewind() override;
    void jumpToEnd() override;

private:
    static constexpr int kMaxPassesPerStep = 8;

    struct Step {
        float start;
        float span;
        std::unique_ptr<RunningTween> tween;
        bool passed = false;  // done with in the loop playing
    };

    bool forward(int64_t loop) const { return loopKind_ != LoopKind::Yoyo || (loop & 1) == 0; }
    // Brings every step to timeline position `pos`, moving forward or backward.
    void renderTo(float pos, bool forward);
    void renderWhole(int64_t loop) { renderTo(forward(loop) ? duration_ : 0, forward(loop)); }
    void beginLoop();
    void writeStarts();
    // Runs the completion callbacks of the steps passed going forward, after the render that passed them.
    void runStepCallbacks();

    std::vector<Step> steps_;
    float duration_;
    LoopKind loopKind_;
    int64_t loop_ = 0;    // loops done: the index of the loop playing
    double elapsed_ = 0;  // seconds into that loop
    std::vector<const std::function<void()>*> due_;
};

}  // namespace gg
