// The running state of one animation controller on one model: flag values, pending triggers, the current
// state and its clip time. advance() takes transitions, plays the clip, samples the pose and fires clip
// events; the shared ControllerData is never changed.
//
// Rules, in brief:
// - Transitions are evaluated at the start of each advance and at the moment an exit time is reached
//   within it; at each such point the first satisfied transition, in declared order, is taken (one per
//   point, so no transition loop can spin). Taking one consumes the triggers it names; flags keep their
//   values until set again.
// - State switches are instant: the new state starts at time 0 with no cross-fade.
// - A clip event fires each time playback passes its time: an event at 0 when the state starts and at
//   each loop start, an event at the clip's length at each pass end, once per pass even when one step
//   spans several loops. A non-looping clip holds its last pose and fires each event once.
// - A state without a clip, or with a zero-length one, has played fully as soon as it is entered.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_sinks.h"
#include "platform/anim/controller_data.h"

namespace gg {

// An entry of the clips playing on layer 0. Without cross-fades there is at most one, at full weight.
struct PlayingClip {
    std::shared_ptr<const ClipData> clip;
    float weight = 1;
};

class AnimatorState {
public:
    explicit AnimatorState(std::shared_ptr<const ControllerData> controller);

    const ControllerData& controller() const { return *controller_; }

    // Unknown names log one warning per name and are otherwise ignored (a read gives false).
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerPending(std::string_view name) const;

    // Switches to the state at once, from its beginning (even when it is the current one). An unknown
    // state logs a warning, changes nothing and gives false.
    bool play(std::string_view stateName);
    // The entry state from its beginning, every flag at its default, no trigger pending.
    void reset();

    const std::string& currentStateName() const { return controller_->states[state_].name; }
    // The clip of the current state as a list of one; empty when the state has no clip.
    std::vector<PlayingClip> currentClips() const;
    // Clip seconds played since the state was entered (not wrapped), and the same in clip lengths.
    double stateTime() const { return elapsed_; }
    double normalizedTime() const;
    // Where in its clip the current state is: wrapped for a looping clip, held at the end otherwise.
    float clipTime() const;

    // Moves on by `step` seconds of game time (negative steps count as 0) and applies the pose.
    void advance(float step, PoseSink& pose, EventSink& events);

private:
    const AnimStateData& current() const { return controller_->states[state_]; }
    void enter(int state);
    bool conditionsHold(const AnimTransition& t) const;
    bool exitReached(const AnimTransition& t) const;
    bool takeTransition();
    // Clip seconds (state time) at which the next exit time of a transition that could then fire is
    // reached, or a negative value when there is none ahead.
    double nextExitGate() const;
    // Plays up to `target` state time, firing events passed. False when an event switched the state.
    bool playTo(double target, EventSink& events);
    void applyPose(PoseSink& pose) const;
    int findParameter(std::string_view name, ParameterKind kind) const;

    std::shared_ptr<const ControllerData> controller_;
    std::vector<unsigned char> values_;  // per parameter: a flag's value or a trigger's pending mark
    int state_ = 0;
    double elapsed_ = 0;
    bool fresh_ = true;          // entered and not yet played: time 0 itself is still ahead
    std::uint64_t entries_ = 0;  // counts state entries, to notice a switch made by an event
    mutable std::vector<std::string> warned_;
};

}  // namespace gg
