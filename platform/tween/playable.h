// The engine's unit of play: a running tween or sequence, with the state that its handle reads and
// controls. The engine owns every playable; handles hold weak references to them.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/tween/tween_options.h"

namespace gg {

class Playable {
public:
    enum class State {
        Running,    // playing or paused
        Completed,  // ran its last loop; the engine runs its completion callback next
        Ended,      // finished, killed or dropped; the engine lets go of it
    };

    virtual ~Playable() = default;
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    // Reads the start values of what plays from time 0; a zero-length run ends at once.
    virtual void begin() = 0;
    virtual void advance(float step) = 0;
    virtual bool targetsAlive() const = 0;
    virtual bool animates(const void* key) const = 0;
    virtual int64_t completedLoops() const = 0;

    void pause() {
        if (state_ == State::Running) paused_ = true;
    }
    void play() { paused_ = false; }
    // Back to the start values and playing from the beginning; an ended one stays ended.
    void restart();
    // Ends it here. With `complete`, the values jump to their end first and a finite run's completion
    // callback runs.
    void kill(bool complete);
    // The engine's side: runs the callback of a completed run once and ends it.
    void finish();

    State state() const { return state_; }
    bool paused() const { return paused_; }
    TimeBase timeBase() const { return timeBase_; }
    void drop() { state_ = State::Ended; }

protected:
    Playable(int loops, TimeBase timeBase, std::function<void()> onComplete)
        : loops_(loops), timeBase_(timeBase), onComplete_(std::move(onComplete)) {}

    bool endless() const { return loops_ == kEndless; }
    // Writes the start values and sets the clock to 0.
    virtual void rewind() = 0;
    // Writes the values of the end of the run (of the current loop when endless).
    virtual void jumpToEnd() = 0;

    int loops_;
    State state_ = State::Running;
    bool paused_ = false;
    TimeBase timeBase_;
    std::function<void()> onComplete_;
};

}  // namespace gg
