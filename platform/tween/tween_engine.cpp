/*
 * Both play overloads wrap their description in a Playable and hand it to add, which starts it and
 * files it in runs_ or, during an update, in started_. The update walks runs_ by index, then a
 * sweep removes ended runs and appends the started ones. Ending a run only changes its state; its
 * entry stays listed until a sweep, which waits while updating_ is set so that the walk stays
 * valid.
 */
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tween/running_sequence.h"
#include "platform/tween/running_tween.h"

namespace gg {

TweenHandle TweenEngine::play(Tween tween) {
    return add(std::make_shared<RunningTween>(std::move(tween)));
}

TweenHandle TweenEngine::play(Sequence sequence) {
    return add(std::make_shared<RunningSequence>(std::move(sequence)));
}

TweenHandle TweenEngine::add(std::shared_ptr<Playable> playable) {
    if (!playable->targetsAlive()) return {};
    playable->begin();
    // A run can end within begin, as one of zero duration does, and then it never enters a list.
    if (playable->state() == Playable::State::Ended) return {};
    (updating_ ? started_ : runs_).push_back(playable);
    return TweenHandle(playable);
}

void TweenEngine::update(float scaledStep, float unscaledStep) {
    if (updating_) throw std::logic_error("TweenEngine::update called from inside an update");
    updating_ = true;
    try {
        // Runs started by callbacks go to started_, so runs_ keeps its size and order throughout.
        for (size_t i = 0, n = runs_.size(); i < n; ++i) {
            Playable& p = *runs_[i];
            if (p.state() == Playable::State::Ended) continue;
            if (!p.targetsAlive()) {
                p.drop();
                continue;
            }
            // A paused run skips only the advance and still reaches finish.
            if (p.state() == Playable::State::Running && !p.paused())
                p.advance(p.timeBase() == TimeBase::Unscaled ? unscaledStep : scaledStep);
            p.finish();
        }
    } catch (...) {
        // The flag must be cleared on this path too, or every later update would throw and new
        // runs would pile up in started_.
        updating_ = false;
        sweep();
        throw;
    }
    updating_ = false;
    sweep();
}

void TweenEngine::sweep() {
    auto ended = [](const std::shared_ptr<Playable>& p) { return p->state() == Playable::State::Ended; };
    std::erase_if(runs_, ended);
    // Started runs go behind the survivors, which keeps the order of creation. One that was killed
    // before it could join is left out.
    for (auto& p : started_)
        if (!ended(p)) runs_.push_back(std::move(p));
    started_.clear();
}

int TweenEngine::killTarget(const void* key, bool complete) {
    // Targets made without a key hold null, so null must not serve as a match.
    if (!key) return 0;
    // Collected first: completion callbacks may start or kill runs while these end.
    std::vector<std::shared_ptr<Playable>> hit;
    for (const auto* list : {&runs_, &started_})
        for (const auto& p : *list)
            if (p->state() != Playable::State::Ended && p->animates(key)) hit.push_back(p);
    int killed = 0;
    for (const auto& p : hit) {
        // The callback of an earlier hit may already have ended this one, which is then not
        // counted.
        if (p->state() == Playable::State::Ended) continue;
        p->kill(complete);
        ++killed;
    }
    if (!updating_) sweep();
    return killed;
}

void TweenEngine::killAll() {
    for (const auto* list : {&runs_, &started_})
        for (const auto& p : *list) p->drop();
    if (!updating_) sweep();
}

size_t TweenEngine::runningCount() const {
    auto live = [](const std::shared_ptr<Playable>& p) { return p->state() != Playable::State::Ended; };
    return static_cast<size_t>(std::count_if(runs_.begin(), runs_.end(), live) +
                               std::count_if(started_.begin(), started_.end(), live));
}

}  // namespace gg
