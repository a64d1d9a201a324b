#include "platform/tween/running_sequence.h"

#include <algorithm>
#include <cmath>

namespace gg {

RunningSequence::RunningSequence(Sequence&& sequence)
    : Playable(sequence.loops_, sequence.timeBase_, std::move(sequence.onComplete_)),
      duration_(sequence.duration_),
      loopKind_(sequence.loopKind_) {
    steps_.reserve(sequence.steps_.size());
    for (auto& s : sequence.steps_) {
        auto tween = std::make_unique<RunningTween>(std::move(s.tween));
        const float span = tween->span();
        steps_.push_back(Step{s.start, span, std::move(tween)});
    }
}

bool RunningSequence::targetsAlive() const {
    return std::all_of(steps_.begin(), steps_.end(), [](const Step& s) { return s.tween->targetsAlive(); });
}

bool RunningSequence::animates(const void* key) const {
    return std::any_of(steps_.begin(), steps_.end(), [key](const Step& s) { return s.tween->animates(key); });
}

void RunningSequence::renderTo(float pos, bool forward) {
    if (forward) {
        for (Step& s : steps_) {
            if (s.passed) continue;
            if (pos < s.start) break;  // steps are in order of start time
            const float local = pos - s.start;
            if (local >= s.span) {
                s.tween->writeEnd();
                s.passed = true;
                if (s.tween->onComplete()) due_.push_back(&s.tween->onComplete());
            } else {
                s.tween->seek(local);
            }
        }
        return;
    }
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        Step& s = *it;
        if (s.passed) continue;
        const float local = pos - s.start;
        if (local <= 0) {
            s.tween->writeStart();
            s.passed = true;
        } else if (local < s.span) {
            s.tween->seek(local);
        }
    }
}

void RunningSequence::runStepCallbacks() {
    // A callback may restart this sequence, which may queue more: run the ones queued before it.
    auto due = std::move(due_);
    due_.clear();
    for (const auto* callback : due) (*callback)();
}

void RunningSequence::writeStarts() {
    // In reverse, so that of several steps on one value the first one's start value stays.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
        if (it->tween->captured()) it->tween->writeStart();
}

void RunningSequence::beginLoop() {
    for (Step& s : steps_) s.passed = false;
    if (loopKind_ == LoopKind::Restart) writeStarts();
}

void RunningSequence::begin() {
    loop_ = 0;
    elapsed_ = 0;
    for (Step& s : steps_) s.passed = false;
    renderTo(0, true);
    if (duration_ <= 0) {
        if (!endless()) loop_ = loops_;
        state_ = endless() ? State::Ended : State::Completed;
    }
    runStepCallbacks();
}

void RunningSequence::advance(float step) {
    if (!std::isfinite(step)) step = 0;  // a broken clock must not poison every value it reaches
    elapsed_ += step;
    // Whole loops crossed in one step are skipped at once below, so a step of any size ends within a
    // few passes; the bound is a safety net against rounding, never reached by a sound clock.
    for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
        const bool fwd = forward(loop_);
        const float pos = static_cast<float>(std::min(elapsed_, static_cast<double>(duration_)));
        renderTo(fwd ? pos : duration_ - pos, fwd);
        runStepCallbacks();
        if (state_ != State::Running || elapsed_ < duration_) return;
        if (!endless() && loop_ + 1 >= loops_) {
            loop_ = loops_;
            state_ = State::Completed;
            return;
        }
        const int64_t next = loop_ + 1;
        elapsed_ -= duration_;
        if (elapsed_ >= duration_) {
            // The step covers more whole loops: go straight to the one it ends in. Each loop leaves the same
            // values as the one two before it, so a yoyo skips an even number.
            double whole = std::floor(elapsed_ / duration_);
            if (!endless()) whole = std::min(whole, static_cast<double>(loops_ - 1 - next));
            if (loopKind_ == LoopKind::Yoyo && std::fmod(whole, 2.0) != 0) whole -= 1;
            if (endless()) {
                // Only the place in the loop and the loop's parity matter: fmod keeps both exact where
                // subtracting a product would lose the remainder to rounding on a huge step.
                const double skipped = std::floor(elapsed_ / duration_);
                elapsed_ =
                    std::fmod(elapsed_, static_cast<double>(duration_)) + (skipped - whole) * duration_;
                loop_ = next + static_cast<int64_t>(std::fmod(whole, 0x1p40));
            } else {
                elapsed_ = std::max(0.0, elapsed_ - whole * duration_);
                loop_ = next + static_cast<int64_t>(whole);
            }
        } else {
            loop_ = next;
        }
        if (endless() && loop_ > (int64_t{1} << 40)) loop_ = 2 + (loop_ & 1);
        beginLoop();
    }
}

void RunningSequence::rewind() {
    writeStarts();
    loop_ = 0;
    elapsed_ = 0;
    for (Step& s : steps_) s.passed = false;
}

void RunningSequence::jumpToEnd() {
    renderWhole(loop_);
    if (!endless()) {
        const int64_t last = loops_ - 1;
        if (loop_ < last) {
            // The remaining loops at once: the last, and before it one of the other direction when the
            // current one leaves values that the last does not start from.
            if (loopKind_ == LoopKind::Yoyo && forward(last) == forward(loop_)) {
                loop_ = last - 1;
                beginLoop();
                renderWhole(loop_);
            }
            loop_ = last;
            beginLoop();
            renderWhole(loop_);
        }
        loop_ = loops_;
    }
    elapsed_ = duration_;
    runStepCallbacks();
}

}  // namespace gg
