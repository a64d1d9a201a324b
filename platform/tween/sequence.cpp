/*
 * Builds the timeline as a list of steps sorted by start time, plus a running total length.
 * Appending is an insert at the current end, so both go through the same checks and ordering. Bad
 * input throws before anything is stored.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace gg {

namespace {

float spanOf(const Tween& tween) {
    if (tween.loopCount() == kEndless) throw std::invalid_argument("a sequence cannot hold an endless tween");
    return tween.duration() > 0 ? tween.duration() * static_cast<float>(tween.loopCount()) : 0.0f;
}

}  // namespace

Sequence& Sequence::append(Tween tween) & {
    return insert(duration_, std::move(tween));
}

Sequence& Sequence::appendInterval(float seconds) & {
    // Zero, negative and NaN intervals leave the timeline as it is.
    if (seconds > 0) duration_ += seconds;
    return *this;
}

Sequence& Sequence::insert(float time, Tween tween) & {
    // Written as a negation so that NaN is refused too.
    if (!(time >= 0)) throw std::invalid_argument("a sequence step cannot start before 0 seconds");
    const float end = time + spanOf(tween);
    // Kept in order of start time, insertions at one time in the order made: the earlier step reads its
    // start value and writes first.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), time,
                               [](float t, const Step& s) { return t < s.start; });
    steps_.insert(at, Step{time, std::move(tween)});
    // Only a step that ends later lengthens the timeline: 0.5 seconds times 3 loops placed at 1
    // ends at 2.5, so a length of 2 becomes 2.5.
    duration_ = std::max(duration_, end);
    return *this;
}

Sequence& Sequence::loops(int count, LoopKind kind) & {
    if (count < kEndless) throw std::invalid_argument("loop count " + std::to_string(count) + " is below -1");
    if (kind == LoopKind::Incremental)
        throw std::invalid_argument("a sequence loops by restart or yoyo only");
    loops_ = count == 0 ? 1 : count;
    loopKind_ = kind;
    return *this;
}

}  // namespace gg
