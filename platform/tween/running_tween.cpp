#include "platform/tween/running_tween.h"

#include <algorithm>
#include <cmath>

namespace gg {

RunningTween::RunningTween(Tween&& tween)
    : Playable(tween.loops_, tween.timeBase_, std::move(tween.onComplete_)),
      target_(std::move(tween.target_)),
      channel_(std::move(tween.channel_)),
      duration_(tween.duration_),
      ease_(tween.ease_),
      loopKind_(tween.loopKind_) {}

void RunningTween::capture() {
    channel_->capture();
    captured_ = true;
}

void RunningTween::write(int64_t loop, float t) {
    // A yoyo mirrors odd loops before easing: progress 0.25 of loop 1 writes the eased value of
    // 0.75.
    const bool backwards = loopKind_ == LoopKind::Yoyo && (loop & 1) != 0;
    channel_->apply(applyEase(ease_, backwards ? 1 - t : t), loopKind_ == LoopKind::Incremental ? loop : 0);
}

void RunningTween::begin() {
    if (!captured_) capture();
    loop_ = 0;
    elapsed_ = 0;
    if (duration_ > 0) return;
    jumpToEnd();
    state_ = endless() ? State::Ended : State::Completed;
}

void RunningTween::advance(float step) {
    if (!std::isfinite(step)) step = 0;  // a broken clock must not poison the value
    elapsed_ += step;
    if (elapsed_ < duration_) {
        write(loop_, static_cast<float>(elapsed_ / duration_));
        return;
    }
    // One or more loop ends passed in this step; count them at once rather than one by one.
    const double passed = std::floor(elapsed_ / duration_);
    if (!endless() && static_cast<double>(loop_) + passed >= loops_) {
        write(loops_ - 1, 1);
        loop_ = loops_;
        elapsed_ = duration_;
        state_ = State::Completed;
        return;
    }
    // fmod keeps the place in the loop exact on a huge step, and the loop count stays in range: only
    // its parity matters unless loops add up, and an added-up value that far out is held there.
    elapsed_ =
        std::clamp(std::fmod(elapsed_, static_cast<double>(duration_)), 0.0, static_cast<double>(duration_));
    loop_ = static_cast<int64_t>(std::min(static_cast<double>(loop_) + passed, 0x1p53));
    // Only the parity of the loop matters unless loops add up, so an endless run never overflows.
    if (loopKind_ != LoopKind::Incremental && loop_ > (int64_t{1} << 40)) loop_ = 2 + (loop_ & 1);
    write(loop_, static_cast<float>(elapsed_ / duration_));
}

void RunningTween::rewind() {
    // Before the first capture there is no start value to write back.
    if (captured_) write(0, 0);
    loop_ = 0;
    elapsed_ = 0;
}

void RunningTween::jumpToEnd() {
    if (!captured_) capture();
    write(endless() ? loop_ : loops_ - 1, 1);
    if (!endless()) loop_ = loops_;
    elapsed_ = std::max(duration_, 0.0f);
}

float RunningTween::span() const {
    return duration_ > 0 ? duration_ * static_cast<float>(loops_) : 0.0f;
}

void RunningTween::seek(float time) {
    if (!captured_) capture();
    // The cap keeps rounding near the end of the span from opening a loop too many. With duration
    // 0.5 and 3 loops, time 1.2 falls in loop 2 at progress 0.4.
    const double loop =
        std::min(std::floor(static_cast<double>(time) / duration_), static_cast<double>(loops_ - 1));
    write(static_cast<int64_t>(loop), static_cast<float>((time - loop * duration_) / duration_));
}

void RunningTween::writeStart() {
    if (!captured_) capture();
    write(0, 0);
}

void RunningTween::writeEnd() {
    if (!captured_) capture();
    write(loops_ - 1, 1);
}

}  // namespace gg
