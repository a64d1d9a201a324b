#include "platform/tween/tween_handle.h"

namespace gg {

std::shared_ptr<Playable> TweenHandle::live() const {
    auto p = playable_.lock();
    return p && p->state() != Playable::State::Ended ? p : nullptr;
}

bool TweenHandle::isActive() const {
    return live() != nullptr;
}

bool TweenHandle::isPlaying() const {
    auto p = live();
    return p && !p->paused();
}

bool TweenHandle::isPaused() const {
    auto p = live();
    return p && p->paused();
}

int64_t TweenHandle::completedLoops() const {
    auto p = playable_.lock();
    return p ? p->completedLoops() : 0;
}

// Each call keeps the run alive while it works: a callback it triggers may make the engine let go of it.
void TweenHandle::pause() {
    if (auto p = live()) p->pause();
}

void TweenHandle::play() {
    if (auto p = live()) p->play();
}

void TweenHandle::restart() {
    if (auto p = live()) p->restart();
}

void TweenHandle::kill(bool complete) {
    if (auto p = live()) p->kill(complete);
}

}  // namespace gg
