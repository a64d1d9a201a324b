// The animator component: runs an animation controller on its object, moving the object's parts by
// the clips and calling clip events by name on the object's behaviours. Advances on scaled game time
// after the routines and delayed calls of each frame. A model shown again restarts at its entry state
// with default flag values.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/anim/animator_state.h"
#include "platform/anim/controller_library.h"
#include "platform/core/behaviour.h"

namespace gg {

class World;

class Animator : public Behaviour {
public:
    std::string controller;  // resource path, e.g. "Animations/Unicorn"

    void created() override;
    void switchedOn() override;
    void destroyed() override;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    // Plays a state at once, from its beginning; false for an unknown state.
    bool play(std::string_view state);
    std::string currentStateName() const;
    // The clips playing on layer 0 (at most one).
    std::vector<PlayingClip> currentClips() const;
    AnimatorState* state() { return state_.get(); }

    void advance(float step);

private:
    SceneObject* part(std::string_view path);
    std::unique_ptr<AnimatorState> state_;
    std::unordered_map<std::string, Ref<SceneObject>> parts_;
};

// The per-World animation service: a shared controller library and the frame's advance of every
// shown, enabled animator.
class AnimationSystem {
public:
    explicit AnimationSystem(World& world);
    static AnimationSystem& of(World& world);
    ControllerLibrary& library();
    void add(Animator& a) { animators_.emplace_back(&a); }
    void step();

private:
    World& world_;
    std::unique_ptr<ControllerLibrary> library_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace gg
