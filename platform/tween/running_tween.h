// A tween in play: its clock, its loop count and the writes of its channel. Stand-alone it runs as a
// playable of the engine; inside a sequence the sequence moves it through seek, and its own clock is idle.
#pragma once
#include <memory>

#include "platform/tween/playable.h"
#include "platform/tween/tween.h"

namespace gg {

class RunningTween final : public Playable {
public:
    explicit RunningTween(Tween&& tween);

    void begin() override;
    void advance(float step) override;
    bool targetsAlive() const override { return target_.isAlive(); }
    bool animates(const void* key) const override { return key != nullptr && target_.key() == key; }
    int64_t completedLoops() const override { return loop_; }

    // Sequence side. The time a tween takes in a sequence: every loop, 0 for a zero duration.
    float span() const;
    // Writes the value at `time` into its span (0 < time < span), reading the start value first if it
    // has not been read yet.
    void seek(float time);
    void writeStart();
    bool captured() const { return captured_; }
    void writeEnd();
    // Its completion callback, which a sequence runs each time it passes the tween's end going forward.
    const std::function<void()>& onComplete() const { return onComplete_; }

protected:
    void rewind() override;
    void jumpToEnd() override;

private:
    void capture();
    // Writes the value at progress `t` (0..1, before easing) of loop `loop`.
    void write(int64_t loop, float t);

    TweenTarget target_;
    std::unique_ptr<TweenChannel> channel_;
    float duration_;
    Ease ease_;
    LoopKind loopKind_;
    bool captured_ = false;
    int64_t loop_ = 0;    // loops done: the index of the loop playing
    double elapsed_ = 0;  // seconds into that loop
};

}  // namespace gg
