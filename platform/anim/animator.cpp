/*
 * Connects animation controllers to scene objects. Each Animator adds itself to its World's
 * AnimationSystem at creation, and the system's step advances the active ones in the animation
 * stage of the frame. During an advance, poses go straight to the object's parts while event names
 * are queued, to be sent once the state has finished. An Animator without a controller has no
 * state, so its setters do nothing and its queries return false or empty results.
 */
#include "platform/anim/animator.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gg {

namespace {
// Clip events are gathered during the advance and called afterwards, so a receiver may do anything,
// even destroy the model.
struct GatheredEvents : EventSink {
    // Holds copies, since a string_view does not own its text and the names are used after the
    // advance.
    std::vector<std::string> methods;
    void fireEvent(std::string_view m) override { methods.emplace_back(m); }
};

struct PartPoses : PoseSink {
    Animator& owner;
    std::function<SceneObject*(std::string_view)> find;
    PartPoses(Animator& a, std::function<SceneObject*(std::string_view)> f) : owner(a), find(std::move(f)) {}
    void applyPose(std::string_view path, AnimProperty prop, const vec3& v) override {
        SceneObject* o = find(path);
        // A clip may name a part this model does not have; that pose is dropped and the others
        // still apply.
        if (!o) return;
        switch (prop) {
            case AnimProperty::Position:
                o->setLocalPosition(v);
                break;
            case AnimProperty::Rotation:
                o->setLocalEulerAngles(v);
                break;
            case AnimProperty::Scale:
                o->setLocalScale(v);
                break;
        }
    }
};
}  // namespace

void Animator::created() {
    AnimationSystem& sys = AnimationSystem::of(world());
    sys.add(*this);
    if (controller.empty()) return;
    auto data = sys.library().controller(controller);
    if (!data)
        throw std::runtime_error("no animation controller '" + controller + "' for '" + object().path() +
                                 "'");
    state_ = std::make_unique<AnimatorState>(data);
}

void Animator::switchedOn() {
    // An object shown again starts over, so flags set before it was hidden must be set again.
    if (state_) state_->reset();
}

void Animator::destroyed() {
    state_.reset();
}

void Animator::setBool(std::string_view n, bool v) {
    if (state_) state_->setBool(n, v);
}
bool Animator::getBool(std::string_view n) const {
    return state_ && state_->getBool(n);
}
void Animator::setTrigger(std::string_view n) {
    if (state_) state_->setTrigger(n);
}
void Animator::resetTrigger(std::string_view n) {
    if (state_) state_->resetTrigger(n);
}
bool Animator::play(std::string_view s) {
    return state_ && state_->play(s);
}
std::string Animator::currentStateName() const {
    return state_ ? state_->currentStateName() : std::string();
}
std::vector<PlayingClip> Animator::currentClips() const {
    return state_ ? state_->currentClips() : std::vector<PlayingClip>{};
}

SceneObject* Animator::part(std::string_view path) {
    if (path.empty()) return &object();
    auto it = parts_.find(std::string(path));
    // A cached part that was destroyed reads as null and is searched for again. A path not found
    // is stored as an empty Ref, so it is searched for on each call and a child added later is
    // still found.
    if (it != parts_.end() && it->second) return it->second.get();
    SceneObject* o = object().findPath(path);
    parts_[std::string(path)] = Ref<SceneObject>(o);
    return o;
}

void Animator::advance(float step) {
    if (!state_) return;
    GatheredEvents events;
    PartPoses poses(*this, [this](std::string_view p) { return part(p); });
    state_->advance(step, poses, events);
    Ref<SceneObject> self(&object());
    for (auto& m : events.methods) {
        // An earlier receiver may have destroyed the object; the remaining events are then
        // dropped.
        if (!self) break;
        World::guarded(m.c_str(), this, [&] { self->sendMessage(m); });
    }
}

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world.addSystem(FrameStage::Animation, [this] { step(); });
}

AnimationSystem& AnimationSystem::of(World& world) {
    return world.service<AnimationSystem>();
}

ControllerLibrary& AnimationSystem::library() {
    // Built on first request, so a World without a resource store can still hold animators that
    // name no controller.
    if (!library_) {
        if (!world_.assets()) throw std::logic_error("animation controllers need a resource store");
        library_ = std::make_unique<ControllerLibrary>(*world_.assets());
    }
    return *library_;
}

void AnimationSystem::step() {
    const float dt = world_.time().deltaTime;
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    // The count is taken before the loop, so an animator added by an event receiver first advances
    // in the next step. Such an addition can also reallocate the vector, which is why the loop
    // uses an index and copies the Ref.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n && i < animators_.size(); ++i) {
        Ref<Animator> a = animators_[i];
        if (a && a->isActiveAndEnabled()) a->advance(dt);
    }
}

GG_REGISTER(Animator, Behaviour, "Animator") {
    t.field("controller", &Animator::controller);
}

}  // namespace gg
