/*
 * Plays one controller for one model on top of shared, read-only data. An advance takes a
 * transition if one is ready, then alternates between playing up to the next exit time and trying
 * transitions again, until the step is used up, and finally applies the pose once. Every state
 * change goes through enter(), whose entry count lets playTo() notice that an event handler
 * switched the state under it.
 */
#include "platform/anim/animator_state.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/clip_sampler.h"
#include "platform/core/log.h"

namespace gg {
namespace {

// Exit-time stops within one advance; only content with many tiny exit times reaches it, and the rest of
// the step then plays without further stops.
constexpr int kMaxStopsPerAdvance = 64;

}  // namespace

AnimatorState::AnimatorState(std::shared_ptr<const ControllerData> controller)
    : controller_(std::move(controller)) {
    // Sized before reset(), which loops over the existing values and would otherwise leave the
    // defaults unset.
    values_.resize(controller_->parameters.size());
    reset();
}

int AnimatorState::findParameter(std::string_view name, ParameterKind kind) const {
    int index = controller_->parameterIndex(name);
    // The kind must match as well, so setBool() on a trigger's name is treated as an unknown flag.
    if (index >= 0 && controller_->parameters[index].kind == kind) return index;
    std::string what =
        std::string(kind == ParameterKind::Flag ? "flag" : "trigger") + " '" + std::string(name) + "'";
    // The kind is part of the remembered text, so one name wrongly used both as a flag and as a
    // trigger warns once for each.
    if (std::find(warned_.begin(), warned_.end(), what) == warned_.end()) {
        warned_.push_back(what);
        Log::warning("animator '" + controller_->source + "': no " + what);
    }
    return -1;
}

void AnimatorState::setBool(std::string_view name, bool value) {
    if (int i = findParameter(name, ParameterKind::Flag); i >= 0) values_[i] = value;
}

bool AnimatorState::getBool(std::string_view name) const {
    int i = findParameter(name, ParameterKind::Flag);
    return i >= 0 && values_[i];
}

void AnimatorState::setTrigger(std::string_view name) {
    if (int i = findParameter(name, ParameterKind::Trigger); i >= 0) values_[i] = 1;
}

void AnimatorState::resetTrigger(std::string_view name) {
    if (int i = findParameter(name, ParameterKind::Trigger); i >= 0) values_[i] = 0;
}

bool AnimatorState::isTriggerPending(std::string_view name) const {
    int i = findParameter(name, ParameterKind::Trigger);
    return i >= 0 && values_[i];
}

bool AnimatorState::play(std::string_view stateName) {
    int index = controller_->stateIndex(stateName);
    if (index < 0) {
        Log::warning("animator '" + controller_->source + "': no state '" + std::string(stateName) +
                     "' to play");
        return false;
    }
    // Skips conditions and canReenter; pending triggers stay pending.
    enter(index);
    return true;
}

void AnimatorState::reset() {
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimParameter& p = controller_->parameters[i];
        values_[i] = p.kind == ParameterKind::Flag && p.defaultValue;
    }
    enter(controller_->entryState);
}

void AnimatorState::enter(int state) {
    state_ = state;
    elapsed_ = 0;
    fresh_ = true;
    // Counted even when the same state restarts, which comparing state indices would miss.
    ++entries_;
}

std::vector<PlayingClip> AnimatorState::currentClips() const {
    if (!current().clip) return {};
    return {PlayingClip{current().clip, 1.0f}};
}

double AnimatorState::normalizedTime() const {
    const ClipData* clip = current().clip.get();
    if (!clip || clip->length <= 0) return 1.0;
    return elapsed_ / clip->length;
}

float AnimatorState::clipTime() const {
    const ClipData* clip = current().clip.get();
    if (!clip || clip->length <= 0) return 0;
    // With a 0.5 s clip and 1.25 s elapsed, a looping state samples at 0.25 and a non-looping one
    // at 0.5.
    if (current().loop) return static_cast<float>(std::fmod(elapsed_, static_cast<double>(clip->length)));
    return static_cast<float>(std::min(elapsed_, static_cast<double>(clip->length)));
}

bool AnimatorState::conditionsHold(const AnimTransition& t) const {
    // Without this, an any-state transition on a flag that stays true would restart its own target
    // at each evaluation.
    if (t.to == state_ && !t.canReenter) return false;
    for (const AnimCondition& c : t.conditions) {
        bool value = values_[c.parameter];
        // FlagTrue and Trigger share one test: the stored value must be nonzero.
        if (c.kind == ConditionKind::FlagFalse ? value : !value) return false;
    }
    return true;
}

bool AnimatorState::exitReached(const AnimTransition& t) const {
    if (!t.exitTime) return true;
    const ClipData* clip = current().clip.get();
    if (!clip || clip->length <= 0) return true;
    // Compared in state time, computed exactly as nextExitGate() computes the stop, so a stop lands on it.
    return elapsed_ >= static_cast<double>(*t.exitTime) * clip->length;
}

bool AnimatorState::takeTransition() {
    for (int index : current().transitions) {
        const AnimTransition& t = controller_->transitions[index];
        if (!conditionsHold(t) || !exitReached(t)) continue;
        // Only the triggers named by the transition taken are cleared; others wait for a later
        // one.
        for (const AnimCondition& c : t.conditions) {
            if (c.kind == ConditionKind::Trigger) values_[c.parameter] = 0;
        }
        enter(t.to);
        return true;
    }
    return false;
}

double AnimatorState::nextExitGate() const {
    const ClipData* clip = current().clip.get();
    // With no clip time ahead there is nothing to stop at; this also keeps advance() from dividing
    // by a zero speed. A state without clip length that is entered mid-step is therefore left on
    // the next advance at the earliest.
    if (!clip || clip->length <= 0 || current().speed <= 0) return -1;
    double best = -1;
    for (int index : current().transitions) {
        const AnimTransition& t = controller_->transitions[index];
        if (!t.exitTime || !conditionsHold(t)) continue;
        double gate = static_cast<double>(*t.exitTime) * clip->length;
        // Strictly ahead, so each stop makes progress. With a 0.5 s clip and exit times 0.5 and
        // 1.0 the gates are 0.25 and 0.5; at 0.25 elapsed the answer is 0.5.
        if (gate > elapsed_ && (best < 0 || gate < best)) best = gate;
    }
    return best;
}

bool AnimatorState::playTo(double target, EventSink& events) {
    const AnimStateData& state = current();
    const ClipData* clip = state.clip.get();
    if (clip && !clip->events.empty()) {
        const double from = elapsed_;
        const bool fromIncluded = fresh_;
        // The start is left out unless the state was just entered, because the previous stretch
        // already fired events at that time.
        auto passed = [&](double at) { return (fromIncluded ? at >= from : at > from) && at <= target; };
        const std::uint64_t entries = entries_;
        const double length = clip->length;
        // A looping clip is passed once per loop; each pass fires its events in time order.
        double firstPass = 0, lastPass = 0;
        if (state.loop && length > 0) {
            firstPass = std::floor(from / length);
            lastPass = std::floor(target / length);
        }
        // For a looping 0.5 s clip played from 0.25 to 0.75, pass 0 fires an event at 0.5 and pass
        // 1 then fires one at 0, both at state time 0.5.
        for (double pass = firstPass; pass <= lastPass; ++pass) {
            for (const ClipEvent& event : clip->events) {
                if (!passed(pass * length + event.time)) continue;
                events.fireEvent(event.method);
                // enter() has already set the new state's time, so elapsed_ must not be
                // overwritten; the old clip's remaining events are dropped.
                if (entries_ != entries) return false;
            }
        }
    }
    elapsed_ = target;
    fresh_ = false;
    return true;
}

void AnimatorState::applyPose(PoseSink& pose) const {
    const ClipData* clip = current().clip.get();
    if (!clip) return;
    float t = clipTime();
    for (const ClipTrack& track : clip->tracks)
        pose.applyPose(track.path, track.property, sampleTrack(track, t));
}

void AnimatorState::advance(float step, PoseSink& pose, EventSink& events) {
    double remaining = step > 0 ? step : 0.0;  // also refuses NaN
    takeTransition();
    for (int stops = 0;; ++stops) {
        const double speed = current().speed;
        const double gate = stops < kMaxStopsPerAdvance ? nextExitGate() : -1;
        // Converts clip seconds to game seconds: at speed 2, a gate 0.5 clip seconds ahead is 0.25
        // s away.
        const double toGate = gate >= 0 ? (gate - elapsed_) / speed : -1;
        if (gate >= 0 && toGate <= remaining) {
            // After a switch by an event the rest of the step is dropped, and the new state is
            // posed at time 0.
            if (!playTo(gate, events)) break;
            // Time left over goes to whichever state is now current: a 0.1 s step that reaches a
            // gate after 0.04 s plays 0.06 s more.
            remaining = std::max(0.0, remaining - toGate);
            takeTransition();
            continue;
        }
        playTo(elapsed_ + remaining * speed, events);
        break;
    }
    applyPose(pose);
}

}  // namespace gg
