// A sequence as the caller describes it: tweens and intervals on one timeline, played one after another
// (or placed at a time), looping as one. Handed to TweenEngine::play, it starts at once.
#pragma once
#include <functional>
#include <vector>

#include "platform/tween/tween.h"

namespace gg {

class Sequence {
public:
    Sequence() = default;
    Sequence(Sequence&&) noexcept = default;
    Sequence& operator=(Sequence&&) noexcept = default;

    // Places the tween at the end of the timeline. It keeps its own easing and loops (a finite count:
    // endless ones are refused) and reads its start value when the sequence reaches it; its own clock
    // setting is ignored, the sequence's counts.
    Sequence& append(Tween tween) &;
    Sequence&& append(Tween tween) && { return std::move(append(std::move(tween))); }
    // A pause of `seconds` at the end of the timeline.
    Sequence& appendInterval(float seconds) &;
    Sequence&& appendInterval(float seconds) && { return std::move(appendInterval(seconds)); }
    // Places the tween at `time` seconds from the start, beside what is already there.
    Sequence& insert(float time, Tween tween) &;
    Sequence&& insert(float time, Tween tween) && { return std::move(insert(time, std::move(tween))); }

    // The whole sequence plays `count` times (kEndless for ever), restarting or back and forth.
    Sequence& loops(int count, LoopKind kind = LoopKind::Restart) &;
    Sequence&& loops(int count, LoopKind kind = LoopKind::Restart) && {
        return std::move(loops(count, kind));
    }
    Sequence& unscaled(bool on = true) & {
        timeBase_ = on ? TimeBase::Unscaled : TimeBase::Scaled;
        return *this;
    }
    Sequence&& unscaled(bool on = true) && { return std::move(unscaled(on)); }
    Sequence& onComplete(std::function<void()> callback) & {
        onComplete_ = std::move(callback);
        return *this;
    }
    Sequence&& onComplete(std::function<void()> callback) && {
        return std::move(onComplete(std::move(callback)));
    }

    // Seconds of one loop.
    float duration() const { return duration_; }
    size_t size() const { return steps_.size(); }

private:
    friend class RunningSequence;
    struct Step {
        float start;
        Tween tween;
    };

    std::vector<Step> steps_;
    float duration_ = 0;
    int loops_ = 1;
    LoopKind loopKind_ = LoopKind::Restart;
    TimeBase timeBase_ = TimeBase::Scaled;
    std::function<void()> onComplete_;
};

}  // namespace gg
