/*
 * Keeps each collider's box filed in a collision space and turns the contacts that space reports
 * into behaviour hooks. The collider's lifecycle hooks and setters call into the world's
 * PhysicsSystem, which remembers the values it last filed so that it can skip work. Each step
 * re-files what may have moved, steps the space, then delivers ended contacts before begun ones. A
 * proxy id of 0 marks a collider that is not filed, and contacts are matched back to colliders by
 * that id.
 */
#include "platform/physics/physics_system.h"

#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace gg {

namespace {
OrientedBox toBox(const Collider::WorldBox& w) {
    return {w.center, w.halfExtents, w.rotation};
}
bool sameBox(const Collider::WorldBox& a, const Collider::WorldBox& b) {
    return a.center == b.center && a.halfExtents == b.halfExtents && a.rotation == b.rotation;
}
bool isBody(const Collider& c) {
    return c.object().getComponentInParent<MovingBody>() != nullptr;
}
}  // namespace

// Both size and scale lose their sign, because a box with a negative half extent is unusable. Size
// (2, 1, -4) under scale (1, -3, 0.5) gives half extents (1, 1.5, 1).
Collider::WorldBox Collider::worldBox() const {
    const SceneObject& o = object();
    // The placement first: it makes the world matrix fresh, and with it the scale and rotation.
    const vec3 at = o.transformPoint(center);
    const vec3 scale = glm::abs(o.lossyScale());
    return {at, 0.5f * glm::abs(size) * scale, o.rotation()};
}

void Collider::created() {
    PhysicsSystem::of(world()).add(*this);
}
void Collider::switchedOn() {
    PhysicsSystem::of(world()).setEnabled(*this, true);
}
void Collider::switchedOff() {
    PhysicsSystem::of(world()).setEnabled(*this, false);
}
void Collider::destroyed() {
    PhysicsSystem::of(world()).remove(*this);
}
void Collider::setCenter(const vec3& c) {
    center = c, refreshShape();
}
void Collider::setSize(const vec3& s) {
    size = s, refreshShape();
}
void Collider::setTrigger(bool on) {
    isTrigger = on, refreshShape();
}
void Collider::refreshShape() {
    // Before add and after remove the id is 0, so a setter then changes just the field; add files
    // the current values later.
    if (proxyId_) PhysicsSystem::of(world()).refresh(*this, true);
}

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
    // The callback holds this, so the system must stay at its address for as long as the world can
    // run the stage.
    world.addSystem(FrameStage::Physics, [this] { step(); });
}

PhysicsSystem& PhysicsSystem::of(World& world) {
    return world.service<PhysicsSystem>();
}

void PhysicsSystem::add(Collider& c) {
    // A second call must not get through: it would list the collider twice and raise the watch
    // count that remove lowers only once.
    if (c.proxyId_) return;
    c.proxyId_ = nextId_++;
    ProxyOptions opt;
    opt.trigger = c.isTrigger;
    opt.body = isBody(c);
    opt.enabled = false;  // the switched-on hook enables it
    opt.user = &c;
    c.filedCenter_ = c.center;
    c.filedSize_ = c.size;
    c.filedTrigger_ = c.isTrigger;
    c.stamp_ = c.object().placementStamp();
    c.filedBox_ = c.worldBox();
    space_.add(c.proxyId_, toBox(c.filedBox_), opt);
    colliders_[c.proxyId_] = Ref<Collider>(&c);
    onObject_[&c.object()].push_back(&c);
    if (opt.body) bodies_.emplace_back(&c);
    fresh_.emplace_back(&c);
    // The count lets step find this object below a moved ancestor; it must stay paired with the -1
    // in remove.
    c.object().watchPlacement(+1);
}

// Entries in bodies_ and fresh_ stay behind here; step drops those whose collider is gone and
// skips those whose id is 0.
void PhysicsSystem::remove(Collider& c) {
    if (!c.proxyId_) return;
    space_.remove(c.proxyId_);
    colliders_.erase(c.proxyId_);
    if (auto it = onObject_.find(&c.object()); it != onObject_.end()) {
        std::erase(it->second, &c);
        if (it->second.empty()) onObject_.erase(it);
    }
    c.object().watchPlacement(-1);
    c.proxyId_ = 0;
}

void PhysicsSystem::setEnabled(Collider& c, bool on) {
    if (!c.proxyId_) return;
    // Forced, because while the collider was off the unforced calls returned before placing its
    // box. It comes before enabling so that the space does not enable a stale box.
    if (on) refresh(c, true);
    space_.setEnabled(c.proxyId_, on);
    c.filedEnabled_ = on;
}

void PhysicsSystem::refresh(Collider& c, bool force) {
    // Compared ahead of the early returns, so a changed trigger flag reaches the space even for a
    // collider that is switched off.
    if (c.isTrigger != c.filedTrigger_) {
        space_.setTrigger(c.proxyId_, c.isTrigger);
        c.filedTrigger_ = c.isTrigger;
    }
    // A switched-off collider is placed again when it is switched on.
    if (!force && !c.filedEnabled_) return;
    const uint64_t stamp = c.object().placementStamp();
    if (!force && stamp == c.stamp_ && c.center == c.filedCenter_ && c.size == c.filedSize_) return;
    // Recorded before the box comparison, so a new stamp with an unchanged box is worked out once
    // and not again on the next call.
    c.stamp_ = stamp;
    c.filedCenter_ = c.center;
    c.filedSize_ = c.size;
    const Collider::WorldBox box = c.worldBox();
    // A placement change that leaves the box as it was costs the space nothing.
    if (!force && sameBox(box, c.filedBox_)) return;
    c.filedBox_ = box;
    space_.setBox(c.proxyId_, toBox(box));
}

void PhysicsSystem::step() {
    // Only what moved is filed again: the bodies, every collider below a moved object, and new ones.
    std::erase_if(bodies_, [](const Ref<Collider>& c) { return !c; });
    for (auto& c : bodies_)
        if (c->proxyId_) refresh(*c, false);
    std::vector<SceneObject*>& stack = walk_;
    for (auto& moved : world_.takeMovedObjects()) {
        if (!moved) continue;
        // Only subtrees that hold colliders are walked (a character's many parts usually hold none).
        stack.assign(1, moved.get());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (auto own = onObject_.find(o); own != onObject_.end())
                for (Collider* c : own->second) refresh(*c, false);
            for (int i = 0; i < o->childCount(); ++i)
                if (o->child(i)->placementWatchers() > 0) stack.push_back(o->child(i));
        }
    }
    // Forced, so that fields written directly after add are filed even when the placement stamp
    // has not changed.
    for (auto& c : fresh_)
        if (c && c->proxyId_) refresh(*c, true);
    fresh_.clear();
    space_.step(entered_, left_);
    // Hooks may switch colliders off or destroy objects: look each one up again before calling.
    const auto entered = entered_;
    // Both lists are copied before any hook runs, so a hook that calls step again cannot change
    // the lists being looped over.
    const auto left = left_;
    for (const Contact& k : left) deliver(k, false);
    for (const Contact& k : entered) deliver(k, true);
}

void PhysicsSystem::deliver(const Contact& k, bool entered) {
    auto a = colliders_.find(k.a), b = colliders_.find(k.b);
    // A collider removed since the space stepped is no longer in the map, so its contact is
    // dropped for both sides.
    if (a == colliders_.end() || b == colliders_.end()) return;
    Ref<Collider> ca = a->second, cb = b->second;
    auto send = [entered](Collider& self, Collider& other) {
        // The collider's object, and the body's object when the body marker sits above it.
        std::vector<SceneObject*> targets{&self.object()};
        if (auto* body = self.object().getComponentInParent<MovingBody>();
            body && &body->object() != &self.object())
            targets.push_back(&body->object());
        Ref<Collider> otherRef(&other);
        for (SceneObject* t : targets) {
            // Collected before any call, since a hook may add or remove components; the references
            // are checked again before each call because an earlier receiver may have destroyed
            // one.
            std::vector<Ref<Behaviour>> receivers;
            for (auto& comp : t->components())
                if (auto* beh = dynamic_cast<Behaviour*>(comp.get()); beh && !comp->isDestroyed())
                    receivers.emplace_back(beh);
            for (auto& r : receivers) {
                if (!r || !otherRef) continue;
                Behaviour* beh = r.get();
                World::guarded(entered ? "triggerEntered" : "triggerLeft", beh, [&] {
                    if (entered)
                        beh->triggerEntered(*otherRef);
                    else
                        beh->triggerLeft(*otherRef);
                });
            }
        }
    };
    // A hook earlier in this pass may have switched one of the two off: its contacts end silently.
    auto live = [&] {
        // An ended contact needs only that both colliders still exist, since switching one off can
        // itself be what ended it. A begun one also needs both active. It is asked again before
        // the second send, as the first may have changed the answer.
        return ca && cb && (!entered || (ca->isActiveAndEnabled() && cb->isActiveAndEnabled()));
    };
    if (live()) send(*ca, *cb);
    if (live()) send(*cb, *ca);
}

std::optional<RaycastHit> PhysicsSystem::raycast(const vec3& origin, const vec3& direction,
                                                 float maxDistance) const {
    auto hit = space_.raycast(origin, direction, maxDistance);
    if (!hit) return std::nullopt;
    // The cast is valid because add stored a Collider pointer as the proxy's user value.
    return RaycastHit{hit->point, hit->normal, hit->distance, static_cast<Collider*>(hit->user)};
}

GG_REGISTER(Collider, Behaviour, "Collider") {
    // These bind the members and not the setters, so a write through them does not call
    // refreshShape by itself.
    t.field("center", &Collider::center)
        .field("size", &Collider::size)
        .field("isTrigger", &Collider::isTrigger);
}
GG_REGISTER(BoxCollider, Collider, "BoxCollider") {}
GG_REGISTER(MovingBody, Behaviour, "MovingBody") {}

}  // namespace gg
